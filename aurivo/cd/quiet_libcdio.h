#pragma once

namespace aurivo {

// libcdio writes its warnings to the standard error stream and aborts the program on
// an internal assertion; a damaged CUE sheet must do neither to a player on air.
// Installs (once) a handler that drops the library's messages.
void quietLibcdio();

} // namespace aurivo
