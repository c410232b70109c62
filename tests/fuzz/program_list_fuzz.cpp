// ".prg" files loaded into a player, and the recovery files "player1.prg" and
// "player2.prg" read at start-up (the first input byte picks which).
#include "program_list_targets.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::loadProgramListInput(data, size, ProgramListFiles::LoadPlayer1, ProgramListFiles::RecoverPlayer2);
    return 0;
}
