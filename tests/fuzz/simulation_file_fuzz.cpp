// Sound-card simulation files (".cvm" profile files) read by the mixer component when
// it runs on recorded sound cards.
#include "cvmixer/profile_file.h"
#include "cvmixer/simulation_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = cvmixer::ProfileFile::fromBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const cvmixer::RecordedMixer mixer = cvmixer::SimulationFile::read(file, 0);
    // Writing the recorded mixer back must take whatever was read.
    cvmixer::SimulationFile::write(mixer, QStringLiteral("Unknown OS"), QStringLiteral("13/12/2026")).toBytes();
    return 0;
}
