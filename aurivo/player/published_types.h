/*
 * Fixed-width enumerations and plain structs with default member initializers: a
 * default-constructed struct holds zero or false everywhere except its enum fields, which start at
 * STEREO_MODE, OFF_VBR and Quality_Mode.
 */
#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

// Encoder settings published with the component for hosts that describe recordings;
// no member of the player takes or returns them.
AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The std::int32_t underlying type fixes each enum's size at four bytes, so a struct's layout does
// not depend on the compiler's choice of enum width.
enum MPEGMode : std::int32_t {
    STEREO_MODE = 0,
    JOINT_STEREO_MODE = 1,
    DUAL_CHANNEL_MODE = 2,
    MONO_MODE = 3,
    NOT_SET_MODE = 4,
    FORCE_JOINT_STEREO_MODE = 5,
};

enum VBRMode : std::int32_t {
    OFF_VBR = 0,
    MT_VBR = 1,
    RH_VBR = 2,
    ABR_VBR = 3,
    MTRH_VBR = 4,
    MAX_INDICATOR_VBR = 5,
    DEFAULT_VBR = 6,
};

// Numbering starts at 1, so a zeroed value matches neither mode.
enum OGG_MODE : std::int32_t {
    Quality_Mode = 1,
    Bitrate_Mode = 2,
};

// Starts at 1 like OGG_MODE, so zero names no target.
enum eRecordTo : std::int32_t {
    RECORD_TO_WAV = 1,
    RECORD_TO_MP3 = 2,
    RECORD_TO_WMA = 3,
    RECORD_TO_OGG = 4,
    RECORD_TO_APE = 5,
};

// Apart from ACM_ALL, each value is a single distinct bit from 0x10000 to 0x1000000, so values can
// be ORed into one mask; ACM_ALL is zero and sets none.
enum eTagsMode : std::int32_t {
    ACM_ALL = 0,
    ACM_WFORMATTAG = 0x10000,
    ACM_NCHANNELS = 0x20000,
    ACM_NSAMPLESPERSEC = 0x40000,
    ACM_WBITSPERSAMPLE = 0x80000,
    ACM_CONVERT = 0x100000,
    ACM_SUGGEST = 0x200000,
    ACM_HARDWARE = 0x400000,
    ACM_INPUT = 0x800000,
    ACM_OUTPUT = 0x1000000,
};

struct MP3_Properties
{
    std::int32_t ABRBitrate = 0;
    std::int32_t Bitrate = 0;
    bool CopyrightBit = false;
    bool ErrorProtection = false;
    MPEGMode Mode = STEREO_MODE;
    bool OriginalBit = false;
    std::int32_t SampleRate = 0;
    std::int32_t Quality = 0;
    bool StrictISO = false;
    VBRMode VBR = OFF_VBR;
    bool VBRForceMinBitrate = false;
    std::int32_t VBRMinBitrate = 0;
    std::int32_t VBRMaxBitrate = 0;
    std::int32_t VBRQuality = 0;
    bool WriteVBRTag = false;
};

struct APE_Properties
{
    std::int32_t lCompressionLevel = 0;
};

struct WMA_Properties
{
    std::int32_t lCodec = 0;
    std::int32_t lFormat = 0;
};

struct WAV_Properties
{
    std::int32_t lSampleRate = 0;
    std::int16_t nChannels = 0;
    std::int16_t nBitsPerSample = 0;
};

struct OGG_Properties
{
    OGG_MODE eMode = Quality_Mode;
    std::int32_t lBitrateNominal = 0;
    std::int32_t lQuality = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
