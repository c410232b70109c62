// The player control with the whole decoder list: one file of each kind opens with
// the right decoder and reports its length; the tags reach the control's strings.
#include "aurivo/decoders/dec_ape.h"
#include "aurivo/decoders/dec_ogg.h"
#include "aurivo/decoders/dec_snd.h"
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/decoders/dec_wma_mp3.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

#include "../fixture_files.h"
#include "player_control_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace aurivo;

namespace {

using CPlayerFormatsTest = PlayerControlTest;

// OpenAudioFile returns 0 on success. The decoder is then checked by its exact dynamic type, and
// Info_Duration, in seconds, must be within 50 ms of the listed figure.
TEST_F(CPlayerFormatsTest, EachKindOpensWithItsDecoderAndGivesItsLength)
{
    // Each row pairs a fixture with the decoder class its extension must select; several
    // extensions share DecSND or DecWMAMP3.
    const struct
    {
        const char* file;
        const std::type_info& decoder;
        double seconds;
    } cases[] = {
        {"ape_plain.ape", typeid(DecAPE), 4.3},
        {"vorbis.ogg", typeid(DecOGG), 4.3},
        {"pcm16.wav", typeid(DecWAV), 3.3},
        {"aiff16.aiff", typeid(DecSND), 4.3},
        {"aifc16.aifc", typeid(DecSND), 4.3},
        {"au16.au", typeid(DecSND), 4.3},
        {"ulaw.snd", typeid(DecSND), 2.2},
        {"voc16.voc", typeid(DecSND), 4.3},
        {"oki.vox", typeid(DecSND), 2.2},
        {"vbr_xing.mp3", typeid(DecWMAMP3), 4.3},
        {"cbr_plain.mp3", typeid(DecWMAMP3), 4.336},  // the encoder's padding is sound too
        {"wma_tagged.wma", typeid(DecWMAMP3), 4.3},
        {"with_audio.wmv", typeid(DecWMAMP3), 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(player.OpenAudioFile(fixturePath(c.file)), 0);
        ASSERT_NE(player.currentStream(), nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, and type_info equality is
        // exact, so a subclass of the expected decoder would fail here.
        EXPECT_EQ(typeid(*player.currentStream()), c.decoder);
        EXPECT_NEAR(player.Info_Duration(), c.seconds, 0.05);
    }
    // None of the thirteen opens may put a message into the fixture's errors list.
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A file the chosen decoder cannot read gives status 3, whether its bytes are junk or a video with
// no audio stream. A file with no extension is handed to the first decoder, DecAPE.
TEST_F(CPlayerFormatsTest, FilesTheDecoderCannotReadAndTheFirstDecoderForNoExtension)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4000, 'j'));
    junk.close();
    EXPECT_EQ(player.OpenAudioFile(junk.fileName()), 3);
    EXPECT_EQ(player.OpenAudioFile(fixturePath("video_only.wmv")), 3);
    // Exactly one message per failed open, so neither failure path reports twice or stays silent.
    EXPECT_EQ(errors, QStringList({"Could not open file", "Could not open file"}));

    // The same APE bytes without an extension, so only the no-extension rule picks the decoder.
    ASSERT_TRUE(QFile::copy(fixturePath("ape_plain.ape"), dir.filePath("noextension")));
    EXPECT_EQ(player.OpenAudioFile(dir.filePath("noextension")), 0);
    EXPECT_EQ(typeid(*player.currentStream()), typeid(DecAPE));
}

// Each row lists the strings the control's getters must return after GetID3Tags. An empty string
// means the format's tag names do not map to that getter.
TEST_F(CPlayerFormatsTest, TagsReachTheControl)
{
    struct Expected
    {
        const char* file;
        const char* artist;
        const char* title;
        const char* comment;
        const char* trackNumber;
        const char* year;
    };
    const Expected cases[] = {
        // Author first, album artist later: the later one is kept.
        {"wma_tagged.wma", "Wma Album Artist", "Wma Title", "Wma Description", "3", "2004"},
        {"cbr_tagged.mp3", "Mp3 Artist", "Mp3 Title", "Mp3 Comment", "9", "1999"},
        // Vorbis gives its comment as "description".
        {"vorbis.ogg", "Ogg Artist", "Ogg Title", "Ogg Description", "4", ""},
        // APE items are named as stored: "Track" is no "tracknumber".
        {"ape_tagged.ape", "Ape Artist", "Ape Title", "", "", ""},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(player.OpenAudioFile(fixturePath(c.file)), 0);
        // GetID3Tags reads the file's tags into the control and returns 0 on success; the getters
        // below read what it stored.
        EXPECT_EQ(player.GetID3Tags(fixturePath(c.file)), 0);
        EXPECT_EQ(player.Tag_Artist(), c.artist);
        EXPECT_EQ(player.Tag_Title(), c.title);
        EXPECT_EQ(player.Tag_Comment(), c.comment);
        EXPECT_EQ(player.Tag_TrackNumber(), c.trackNumber);
        EXPECT_EQ(player.Tag_SongYear(), c.year);
    }
}

} // namespace
