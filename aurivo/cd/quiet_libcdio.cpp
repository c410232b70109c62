/*
 * Replaces libcdio's log handler with one that drops every message; call_once installs it only
 * once per process, even when the first calls happen at the same time.
 */
#include "aurivo/cd/quiet_libcdio.h"

#include <cdio/logging.h>

#include <mutex>

namespace aurivo {

namespace {

void dropMessage(cdio_log_level_t, const char*) {}

} // namespace

void quietLibcdio()
{
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(dropMessage); });
}

} // namespace aurivo
