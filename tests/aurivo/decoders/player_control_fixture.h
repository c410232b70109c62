#pragma once

#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

#include <QStringList>

#include <gtest/gtest.h>

// The player control with the whole decoder list, on the silent backend; the
// descriptions of its Err events are kept.
class PlayerControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        player.Init();
        QObject::connect(&player, &aurivo::cPlayer::Err,
                         [this](const QString&, std::int32_t, const QString& d) { errors.append(d); });
    }
    aurivo::AudioOutput output{std::make_unique<aurivo::NullBackend>()};
    aurivo::cPlayer player{output};
    QStringList errors;
};
