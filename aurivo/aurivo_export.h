#pragma once

// libaurivo is built with hidden visibility: only the declarations between these two
// markers are part of its interface (the headers the suite's programs and tests include,
// which are also the installed ones). Internal classes stay out of the dynamic symbol
// table, so they can change without breaking the library's users and cost nothing to
// resolve at load time.
#define AURIVO_PUBLIC_BEGIN _Pragma("GCC visibility push(default)")
#define AURIVO_PUBLIC_END _Pragma("GCC visibility pop")
