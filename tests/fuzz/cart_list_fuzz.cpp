// Cart ".prg" files loaded into the carts, and the recovery file "carts.prg" read at
// start-up (the first input byte picks which).
#include "program_list_targets.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::loadProgramListInput(data, size, ProgramListFiles::LoadCarts, ProgramListFiles::RecoverCarts);
    return 0;
}
