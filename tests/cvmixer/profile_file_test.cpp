/*
 * Tests ProfileFile, a reader and writer for sectioned key=value files. Section and key names
 * match regardless of case and surrounding blanks. Values are trimmed, and their quotes are
 * removed only when both ends are quoted. Lines may end in CR LF or LF, and text is read and
 * written as Windows-1252 bytes. Setting a key edits the file in place and adds a missing section
 * at the end. setValues must give the same bytes as calling setValue once per key.
 */
#include "cvmixer/profile_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using cvmixer::ProfileFile;

TEST(ProfileFile, readsKeysOfTheirSectionWithTheProfileRules)
{
    // A key above the first section belongs to no section, and a line starting with ';' is a
    // remark. When a key appears twice, the first one wins, and the byte \xe9 is read as é.
    const ProfileFile file = ProfileFile::fromBytes(
        "key=outside\r\n"
        "[Other]\r\n"
        "szPname=wrong section\r\n"
        "  [ cvmixer2.0.1 ]  \r\n"
        "; a remark\r\n"
        "  SZPNAME  =  Card \xe9t\xe9  \r\n"
        "szPname=second one\n"
        "Quoted=\"  spaced  \"\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        "no equals sign\r\n");
    const QString section = QStringLiteral("CvMixer2.0.1");
    EXPECT_EQ(file.value(section, QStringLiteral("szPname")), QStringLiteral("Card \u00e9t\u00e9"));
    EXPECT_EQ(file.value(section, QStringLiteral("quoted")), QStringLiteral("  spaced  "));
    // With only an opening quote the value is kept as written, quote included.
    EXPECT_EQ(file.value(section, QStringLiteral("Half")), QStringLiteral("\"open"));
    // A key with nothing after '=' gives an empty string, unlike a missing key, which gives no
    // value.
    EXPECT_EQ(file.value(section, QStringLiteral("Empty")), QString(""));
    EXPECT_EQ(file.value(section, QStringLiteral("Equals")), QStringLiteral("a=b"));
    EXPECT_EQ(file.value(section, QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(file.value(QStringLiteral("Missing"), QStringLiteral("szPname")), std::nullopt);
    // The map of the section's values also answers to the key as spelled in the file.
    EXPECT_EQ(file.sectionValues(section).value(QStringLiteral("SZPNAME")), QStringLiteral("Card \u00e9t\u00e9"));
}

TEST(ProfileFile, settingKeysKeepsTheOtherLinesAndWritesWindowsText)
{
    ProfileFile file = ProfileFile::fromBytes("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // Section "a" and key "X" match [A] and x regardless of case; the existing line is replaced
    // and written with the key as given.
    file.setValue(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10"));
    // A new key goes after the section's last key, before the blank line that ends it; é is
    // written as one byte.
    file.setValue(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("\u00e9"));
    // A missing section is appended at the end with CR LF line ends.
    file.setValue(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("3"));
    EXPECT_EQ(file.toBytes(), QByteArray("[A]\r\nX=10\r\nz=\xe9\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=3\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.cvm"));
    ASSERT_TRUE(file.save(path));
    const auto back = ProfileFile::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value(QStringLiteral("A"), QStringLiteral("z")), QStringLiteral("\u00e9"));
    // Loading a file that does not exist gives an empty optional.
    EXPECT_FALSE(ProfileFile::load(dir.filePath(QStringLiteral("missing.cvm"))));
}

TEST(ProfileFile, settingManyKeysAtOnceGivesWhatSettingThemOneByOneGives)
{
    using Keys = QList<std::pair<QString, QString>>;
    const struct
    {
        const char* name;
        QByteArray file;
        QString section;
        Keys keys;
    } cases[] = {
        {"keys of an existing section, before the blank line that ends it", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         "a", Keys{{"X", "10"}, {"z", "3"}, {"w", "4"}, {"Z", "5"}}},
        {"a section that is missing", "[B]\r\ny=2\r\n", "C", Keys{{"k", "1"}, {"K", "2"}, {"j", "3"}}},
        {"an empty file", "", "CvMixer2.0.1", Keys{{"NumberOfControlsFound", "1"}, {"szName1", "Mic"},
                                                    {"NumberOfControlsFound", "2"}, {"szName2", "Line"}}},
        {"the first of two equal keys", "[A]\r\nx=1\r\nX=2\r\n", "A", Keys{{"x", "3"}}},
    };
    // Each case applies the same keys to two copies of the file, once through setValue per key and
    // once through setValues, and compares the bytes. The cases cover keys repeated in another
    // case, a missing section, an empty file and a duplicate key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile oneByOne = ProfileFile::fromBytes(c.file);
        for (const auto& [key, value] : c.keys)
            oneByOne.setValue(c.section, key, value);
        ProfileFile atOnce = ProfileFile::fromBytes(c.file);
        atOnce.setValues(c.section, c.keys);
        EXPECT_EQ(atOnce.toBytes(), oneByOne.toBytes());
    }
}
