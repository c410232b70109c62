/*
 * Turns a multimedia manufacturer identifier, such as the ones MixerCaps and MixerApi::WaveDevice
 * carry, into a company name. The names sit in one constant table of 173 entries indexed directly
 * by identifier, so an entry's position is its identifier, and inserting or removing one entry
 * shifts every later name. The trailing numbers mark every tenth index so that alignment can be
 * checked by eye. Unassigned identifiers hold nullptr rather than text, and the lookup turns those
 * into an empty string.
 */
#include "manufacturers.h"

#include <array>

namespace cvmixer {
namespace {

// Indexed by identifier; nullptr where the list assigns none.
constexpr std::array<const char*, 173> kNames{
    "Unknown  manufacturer  ",
    "Microsoft Corporation  ",
    "Creative Labs, Inc ",
    "Media Vision, Inc.",
    "Fujitsu Corp.",
    "PRAGMATRAX Software",
    "Cyrix Corporation",
    "Philips Speech Processing",
    "NetXL, Inc.",
    "ZyXEL Communications, Inc.",
    "BeCubed Software Inc.",  // 10
    "Aardvark Computer Systems, Inc.",
    "Bin Tec Communications GmbH",
    "Hewlett-Packard Company",
    "Aculab plc",
    "Faith,Inc.",
    "Mitel Corporation",
    "Quantum3D, Inc.",
    "Siemens-Nixdorf",
    "E-mu Systems, Inc.",
    "Artisoft, Inc.",  // 20
    "Turtle Beach, Inc.",
    "IBM Corporation",
    "Vocaltec Ltd.",
    "Roland",
    "DSP Solutions, Inc.",
    "NEC",
    "ATI Technologies Inc.",
    "Wang Laboratories, Inc",
    "Tandy Corporation",
    "Voyetra",  // 30
    "Antex Electronics Corporation",
    "ICL Personal Systems",
    "Intel Corporation",
    "Advanced Gravis",
    "Video Associates Labs, Inc.",
    "InterActive Inc",
    "Yamaha Corporation of America",
    "Everex Systems, Inc",
    "Echo Speech Corporation",
    "Sierra Semiconductor Corp",  // 40
    "Computer Aided Technologies",
    "APPS Software International",
    "DSP Group, Inc",
    "microEngineering Labs",
    "Computer Friends, Inc.",
    "ESS Technology",
    "Audio, Inc.",
    "Motorola, Inc.",
    "Canopus, co., Ltd.",
    "Seiko Epson Corporation",  // 50
    "Truevision",
    "Aztech Labs, Inc.",
    "Videologic",
    "SCALACS",
    "Korg Inc.",
    "Audio Processing Technology",
    "Integrated Circuit Systems, Inc.",
    "Iterated Systems, Inc.",
    "Metheus",
    "Logitech, Inc.",  // 60
    "Winnov, Inc.",
    "NCR Corporation",
    "EXAN",
    "AST Research Inc.",
    "Willow Pond Corporation",
    "Sonic Foundry",
    "Vitec Multimedia",
    "MOSCOM Corporation",
    "Silicon Soft, Inc.",
    "TerraTec Electronic GmbH",  // 70
    "MediaSonic Ltd.",
    "SANYO Electric Co., Ltd.",
    "Supermac",
    "Audio Processing Technology",
    "NOGATECH Ltd.",
    "Speech Compression",
    "Ahead, Inc.",
    "Dolby Laboratories",
    "OKI",
    "AuraVision Corporation",  // 80
    "Ing C. Olivetti & C., S.p.A.",
    "I/O Magic Corporation",
    "Matsushita Electric Industrial Co., LTD.",
    "Control Resources Limited",
    "Xebec Multimedia Solutions Limited",
    "New Media Corporation",
    "Natural MicroSystems",
    "Lyrrus Inc.",
    "Compusic",
    "OPTi Computers Inc.",  // 90
    "Adlib Accessories Inc.",
    "Compaq Computer Corp.",
    "Dialogic Corporation",
    "InSoft, Inc.",
    "M.P. Technologies, Inc.",
    "Weitek",
    "Lernout & Hauspie",
    "Quanta Computer Inc.",
    "Apple Computer, Inc.",
    "Digital Equipment Corporation",  // 100
    "Mark of the Unicorn",
    "Workbit Corporation",
    "Ositech Communications Inc.",
    "miro Computer Products AG",
    "Cirrus Logic",
    "ISOLUTION  B.V.",
    "Horizons Technology, Inc",
    "Computer Concepts Ltd",
    "Voice Technologies Group, Inc.",
    "Radius",  // 110
    "Rockwell International",
    "Co. XYZ for testing",
    "Opcode Systems",
    "Voxware Inc",
    "Northern Telecom Limited",
    "APICOM",
    "Grande Software",
    "ADDX",
    "Wildcat Canyon Software",
    "Rhetorex Inc",  // 120
    "Brooktree Corporation",
    nullptr,
    nullptr,
    nullptr,
    "ENSONIQ Corporation",
    "FAST Multimedia AG",
    "NVidia Corporation",
    "OKSORI Co., Ltd.",
    "DiAcoustics, Inc.",
    "Gulbransen, Inc.",  // 130
    "Kay Elemetrics, Inc.",
    "Crystal Semiconductor Corporation",
    "Splash Studios",
    "Quarterdeck Corporation",
    "TDK Corporation",
    "Digital Audio Labs, Inc.",
    "Seer Systems, Inc.",
    "PictureTel Corporation",
    "AT&T Microelectronics",
    "Osprey Technologies, Inc.",  // 140
    "Mediatrix Peripherals",
    "SounDesignS M.C.S. Ltd.",
    "A.L. Digital Ltd.",
    "Spectrum Signal Processing, Inc.",
    "Electronic Courseware Systems, Inc.",
    "AMD",
    "Core Dynamics",
    "CANAM Computers",
    "Softsound, Ltd.",
    "Norris Communications, Inc.",  // 150
    "Danka Data Devices",
    "EuPhonics",
    "Precept Software, Inc.",
    "Crystal Net Corporation",
    "Chromatic Research, Inc",
    "Voice Information Systems, Inc",
    "Vienna Systems",
    "Connectix Corporation",
    "Gadget Labs LLC",
    "Frontier Design Group LLC",  // 160
    "Viona Development GmbH",
    "Casio Computer Co., LTD",
    "Diamond Multimedia",
    "S3",
    "D-Vision Systems, Inc.",
    "Netscape Communications",
    "Soundspace Audio",
    "VanKoevering Company",
    "Q-Team",
    "Zefiro Acoustics",  // 170
    "Studer Professional Audio AG",
    "Fraunhofer IIS",
};

} // namespace

// Works in two steps: an out-of-range identifier is first folded to 0, then the entry is read and
// trimmed. Folding instead of returning early means an unknown identifier still yields a name,
// while an unassigned identifier inside the range yields an empty string.
QString manufacturerName(int manufacturerId)
{
    // Example: 173 or -5 becomes 0 and gives the unknown-manufacturer entry; 172, the last index,
    // is looked up as it stands. The bound comes from the array's size, so adding entries moves it
    // with them.
    if (manufacturerId < 0 || manufacturerId >= int(kNames.size()))
        manufacturerId = 0;
    // Indexes 122 to 124 are the only nullptr entries, so name can be null only for those three
    // identifiers.
    const char* name = kNames[std::size_t(manufacturerId)];
    // Trimming removes only the padding at the ends, such as the trailing spaces of entries 0 to
    // 2; the double spaces inside entry 0 stay. A null entry gives a null QString, which is also
    // empty.
    return name ? QString::fromLatin1(name).trimmed() : QString();
}

} // namespace cvmixer
