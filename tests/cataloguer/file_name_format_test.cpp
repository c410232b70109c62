#include "cataloguer/file_name_format.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

TEST(ReadFileNameFormat, FillsFieldsOrRejectsTheFormat)
{
    const struct {
        const char* format;
        const char* fileName;
        bool accepted;
        const char* songName;
        const char* artist;
        const char* album;
    } cases[] = {
        // the usual "Title -(Performer)" layout; literals ignore case, values keep it
        {"<*SONG_NAME*> -(<*ARTIST*>)", "Morning Tide -(The Harbour Band).mp3", true, "Morning Tide", "The Harbour Band", ""},
        {"<*SONG_NAME*> BY <*ARTIST*>.MP3", "Blue Sky by Ana Ruiz.mp3", true, "Blue Sky", "Ana Ruiz", ""},
        // a trailing token takes the rest of the name, extension included
        {"<*ARTIST*> - <*SONG_NAME*>", "Ana Ruiz - Blue Sky.mp3", true, "Blue Sky.mp3", "Ana Ruiz", ""},
        // a leading literal is searched for, and a lone "<" is dropped
        {"CD<*ALBUM*>_<*SONG_NAME*>.", "xxCD12_Night<.wav", true, "Night<", "", "12"},
        {"<*ALBUM*> <<*SONG_NAME*>.", "Live Set.wav", true, "Set", "", "Live"},
        // an empty format sets nothing
        {"", "Anything.mp3", true, "", "", ""},
        // rejected: two tokens side by side, an empty token, "*" in a literal, an unknown
        // name, a literal that is not in the name
        {"<*SONG_NAME*><*ARTIST*>", "AB.mp3", false, "", "", ""},
        {"<*SONG_NAME*> <**> x", "A b x.mp3", false, "", "", ""},
        {"<*SONG_NAME*> * <*ARTIST*>", "A * B.mp3", false, "", "", ""},
        {"<*TITLE*> - <*ARTIST*>", "A - B.mp3", false, "", "", ""},
        {"<*SONG_NAME*> -(<*ARTIST*>)", "Plain Name.mp3", false, "", "", ""},
        // fields found before the rejection keep their values
        {"<*SONG_NAME*> - <*ARTIST*> [<*ALBUM*>]", "Tune - Band.mp3", false, "Tune", "", ""},
        {"<*ALBUM*>_<*NAME*>", "Disc_Track.mp3", false, "", "", "Disc"},
    };
    for (const auto& c : cases) {
        InformationRecord record;
        record.songName.clear();
        const bool accepted =
            read_file_name_format(QString::fromUtf8(c.fileName), QString::fromUtf8(c.format), record);
        EXPECT_EQ(accepted, c.accepted) << c.format << " / " << c.fileName;
        EXPECT_EQ(record.songName, QString::fromUtf8(c.songName)) << c.format;
        EXPECT_EQ(record.artist, QString::fromUtf8(c.artist)) << c.format;
        EXPECT_EQ(record.album, QString::fromUtf8(c.album)) << c.format;
    }
}

TEST(ReadFileNameFormat, EveryTokenFillsItsField)
{
    InformationRecord record;
    const QString format = QStringLiteral(
        "<*ARTIST*>|<*SONG_NAME*>|<*COMPOSER*>|<*CD_NUMBER*>|<*ALBUM*>|<*ADDITIONAL_INFO*>|<*VOLUME*>|"
        "<*CATALOGUE_NO*>|<*NO_TIMES_PER_HOUR*>|<*SONG_PACE*>.");
    ASSERT_TRUE(read_file_name_format(QStringLiteral("a|s|c|cd|al|ai|80|77|3|9.wav"), format, record));
    EXPECT_EQ(QStringList({record.artist, record.songName, record.composer, record.cdNumber, record.album,
                           record.additionalInfo, record.volume, record.catalogNo, record.timesPerDay,
                           record.songPace}),
              QStringList({"a", "s", "c", "cd", "al", "ai", "80", "77", "3", "9"}));
}
