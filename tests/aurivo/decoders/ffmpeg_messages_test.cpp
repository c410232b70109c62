#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/decoders/ffmpeg_process_setup.h"

#include "../fixture_files.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

QStringList ffmpegMessages;

void keepFfmpegMessages(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArrayView(context.category) == QByteArrayView(lcFfmpeg().categoryName()))
        ffmpegMessages.append(message);
}

QStringList messagesWhileOpening(const QString& fixture)
{
    ffmpegMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepFfmpegMessages);
    FfmpegAudioReader reader;
    const auto opened = reader.open(fixturePath(fixture));
    qInstallMessageHandler(previous);
    EXPECT_EQ(opened, FfmpegAudioReader::OpenResult::Ok) << fixture.toStdString();
    return ffmpegMessages;
}

} // namespace

// An MP3 without a frame-count header makes FFmpeg warn that its duration is estimated:
// once for every such file a catalogue holds. The warning is there for whoever asks.
TEST(FfmpegMessages, StayOutOfTheLogsUnlessAskedFor)
{
    EXPECT_EQ(messagesWhileOpening("cbr_plain.mp3"), QStringList());

    QLoggingCategory::setFilterRules(QStringLiteral("aurivo.ffmpeg.info=true"));
    const QStringList asked = messagesWhileOpening("cbr_plain.mp3");
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(asked.filter("Estimating duration from bitrate").size(), 1) << asked.join('\n').toStdString();
    for (const QString& message : asked)
        EXPECT_FALSE(message.endsWith('\n')) << message.toStdString();
}
