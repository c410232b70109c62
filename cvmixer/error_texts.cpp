/*
 * Maps the control's error codes to the descriptions its ReturnError event carries: one constant
 * table of 24 texts indexed by code, with a single fallback text for any code outside it.
 */
#include "error_texts.h"

#include <array>

namespace cvmixer {
namespace {

// The index is the error code, 0 to 23, and code 0 means no error; CvMixer::kNoSettingsProgram
// (24) lies just past the end, so errorText(24) gives the fallback text.
constexpr std::array<const char*, 24> kTexts{
    " Normal; no errors or warnings detected.",
    "Invalid number of mixer passed ",
    "The playback device passed is invalid or it isnot available in the system ",
    "The control is unable to detect a valid mixer in the system ",
    "Unable to find a valid soundcard simulation file in the folder",
    "The folder passed to the simulation function is invalid",
    "Soundcard simulation function running...",
    "Error in the SetVolume function",
    "Error in the GetVolume function",
    "Error openning mixers",
    "Error initializing destinations",
    "The value is invalid to a MUX LIST based control ( only 1 is accepted )",
    "The control is a MUX LIST or other complex control , the settings are invalid to this control",
    "Error in the GetVolume function ",
    "The value for this control cannot be set manualy ( VU meter )",
    "Invalid control passed to the SetVolume function",
    "You dont have a installed mixer in the system at this moment",
    "The value passed to retrieve the default system mixer is invalid ",
    "The recording device passed is invalid or it isnot available in the system ",
    "This function or feature was not implemented yet to support Windows ME ",
    "This control is running in Windows ME , then some features are disabled , check the documentation",
    "Unable to create the default temporary path to the simulation files 'c:\\cvmixer' ",
    "The simulation function is running , then you need to disable it before creating the simulation files ",
    "In the version 2.0.5 and above , you can only retrieve the information about the multimedia settings , "
    "if you need to set any of the multimedia settings call the ShowMultimediaSettings function",
};

} // namespace

QString errorText(int code)
{
    // Negative codes and codes from 24 up, e.g. -1 or 24, take the fallback instead of indexing
    // the array.
    if (code < 0 || code >= int(kTexts.size()))
        return QStringLiteral("Unexpected error");
    // Leading and trailing spaces that some texts carry, such as the one before code 0's text, are
    // returned as written.
    return QString::fromLatin1(kTexts[std::size_t(code)]);
}

} // namespace cvmixer
