#pragma once

#include "control_record.h"
#include "mixer_api.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace cvmixer {

// The mixer control: every mixer of the system with its destinations and controls,
// read and written by number. It never throws at its host: each failure is the
// member's result and a ReturnError event. Built once by Load; the tables stay as
// they are until the next Load.
class CvMixer : public QObject
{
    Q_OBJECT
public:
    // ReturnError's code when ShowMultimediaSettings finds no program for its page (the
    // codes 0 to 23 are the component's table; this one is the desktop's).
    static constexpr int kNoSettingsProgram = 24;
    struct Options
    {
        // The system's mixer services; by default the ALSA mixers.
        std::function<std::unique_ptr<MixerApi>()> makeApi;
        // Holds the simulation marker file and, unless the marker names another, the
        // simulation files. By default "cvmixer" in the user's data directory.
        QString dataFolder;
        // Where the preferred-device choice is kept. By default "cvmixer.conf" in the
        // user's configuration directory.
        QString settingsFile;
        // Starts a settings program without waiting for it; by default detached.
        std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
        // Finds a program on the search path (full path or empty).
        std::function<QString(const QString&)> findProgram;
    };

    static constexpr int kTimerIntervalMs = 500;
    static inline const QString kMarkerFileName = QStringLiteral("cvmixerocx.dat");
    static inline const QString kNoPreferredDevice = QStringLiteral("(Use any available device)");
    static inline const QString kDisableSimulationMessage =
        QStringLiteral("You need to disable the simulation function before creating the simulation files ");

    explicit CvMixer(Options options = {}, QObject* parent = nullptr);
    ~CvMixer() override;

    // The control's load: the mixers, destinations and controls, or the recorded ones
    // when the simulation marker file exists. Events raised here reach the handlers
    // connected before the call.
    void Load();

    int GetNumberOfMixers();
    bool GetMixerDescription(int MixerNumber, QString& Mixername, int& Mixerhandle, QString& MixerManufacturer);
    bool GetMixerDestinationsInfo(int MixerNumber, int MixerDestinationNumber, QString& MixerDestinationString);
    bool GetNumberOfMixersDestination(int MixerNumber, int& DestinationNumber);
    bool GetLineControlInfo(int MixerNumber, int DestinationNumber, QStringList& ControlLongName,
                            QStringList& ControlShortName, QList<int>& ControlID, QList<int>& ControlLineID,
                            QList<int>& ControlMaxValue, QList<int>& ControlMinValue, QList<int>& ControlType,
                            QList<int>& MultipleItens, QStringList& LineControlLongName,
                            QStringList& LineControlShortName);
    bool GetVolume(int MixerID, int ControlID, int MultiplesItens, int Item, int& LeftValue, int& RightValue);
    bool SetVolume(int MixerID, int ControlID, int LeftVolume, int RightVolume, int MultiplesItens, int Item);
    // Asks the host to show the component's information (aboutRequested).
    void About();
    QString ControlName() const;
    QString PlaybackDevice();
    void setPlaybackDevice(const QString& device);
    QString RecordingDevice();
    void setRecordingDevice(const QString& device);
    bool UseOnlyPreferredDevice() const;
    void setUseOnlyPreferredDevice(bool only);
    bool EnableSoundCardsSimulationFunctions(bool EnableSimulation);
    bool SaveSoundCardInformationToFile();
    bool GetMixerDevices(QStringList& DeviceName, QList<int>& DeviceIDNumber, QStringList& SupportedFormats,
                         QStringList& Manufacturer);
    bool CheckMixers() const;
    QString GetControlTypeName(int ControlType) const;
    int DebugMixerControlsArray() const;
    bool GetRecordingDevices(QStringList& DeviceName, QList<int>& DeviceIDNumber, QStringList& SupportedFormats,
                             QStringList& Manufacturer);
    QString GetWindowsVersion() const;
    void ShowMultimediaSettings(const QString& Selection);

    // The 500 ms timer's tick: delivers the pending error.
    void Timer1_Timer();

    bool simulationMode() const { return simulation_; }
    const QList<ControlRecord>& controlTable() const { return controls_; }
    // The folder the simulation files are written to, ending in "/".
    QString simulationFolder() const;
    QString markerFile() const;

signals:
    void ReturnError(int Errorcode, const QString& ErrorDescription);
    void aboutRequested(const QString& text);
    // A message the host shows to the operator who asked for the operation.
    void messageRequested(const QString& text);

private:
    struct Mixer
    {
        MixerCaps caps;
        int handle = 0;
        QList<MixerLine> destinations;
    };

    void raise(int code);
    bool validMixer(int mixer) const;
    const ControlRecord* findControl(int mixer, int controlId) const;
    void loadSimulation();
    bool simulatedGet(int mixer, int controlId, int item, int& left, int& right) const;
    bool simulatedSet(int mixer, int controlId, int item, int left, int right);
    bool realGet(int mixer, int controlId, int items, int item, int& left, int& right);
    bool realSet(int mixer, int controlId, int left, int right, int items, int item);
    bool deviceList(bool capture, QStringList& names, QList<int>& ids, QStringList& formats,
                    QStringList& manufacturers);
    void unload();
    // The loaded mixer services, or new ones in `own` (simulation mode has none).
    MixerApi& systemApi(std::unique_ptr<MixerApi>& own);

    Options options_;
    std::unique_ptr<MixerApi> api_;
    QList<Mixer> mixers_;
    QList<ControlRecord> controls_;
    bool simulation_ = false;
    int pendingError_ = 0;
    QTimer timer_;
};

} // namespace cvmixer
