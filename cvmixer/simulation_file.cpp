/*
 * Turns a recorded mixer into the keys of one profile-file section, and turns that section back
 * into a recorded mixer. write covers the caps first, then each destination under 0-based
 * "Destination<d>." keys, then each control under 1-based "FinalMixerInfo.<field><i>" keys. It
 * collects them in a Writer and hands them to ProfileFile::setValues in one pass. read fetches the
 * whole section once through sectionValues into a Reader and looks each key up by its capitalised
 * name. Some keys are written but not read back, such as the handle, the system name, the creation
 * date and the per-control mixer name.
 */
#include "simulation_file.h"

#include "common/numbers.h"

namespace cvmixer {
namespace SimulationFile {
namespace {

// A key is read through a buffer of 255 characters, its terminator included.
constexpr int kBufferCharacters = 254;

// Collects the keys in writing order and puts them into the file in one pass: a mixer
// of thousands of controls has tens of thousands of keys.
struct Writer
{
    // Pairs stay in append order, and setValues gives each key its line at its first occurrence,
    // so this is the order of lines in the file.
    QList<std::pair<QString, QString>> keys;
    void text(const QString& key, const QString& value) { keys.append({key, value}); }
    // Numbers go out in plain decimal through QString::number, including negative ones.
    void number(const QString& key, qint64 value) { text(key, QString::number(value)); }
};

// Holds the section as sectionValues gives it, with its keys in capitals; a key not in the hash
// reads as an empty QString.
struct Reader
{
    QHash<QString, QString> keys;
    // The key is capitalised to match the hash, and the value is cut to kBufferCharacters, so a
    // stored name of 300 characters reads back as its first 254.
    QString text(const QString& key) const { return keys.value(key.toUpper()).left(kBufferCharacters); }
    int number(const QString& key) const { return zarvo::integerPrefix(text(key)); }
};

// Destinations are numbered from 0, so the name of destination 2 is "Destination2.szName".
QString destinationKey(int d, const char* field)
{
    return QStringLiteral("Destination%1.%2").arg(d).arg(QLatin1String(field));
}

// The index goes after the field name, so the first control's type is
// "FinalMixerInfo.ControlType1".
QString controlKey(const char* field, int i)
{
    return QStringLiteral("FinalMixerInfo.%1%2").arg(QLatin1String(field)).arg(i);
}

} // namespace

// Only the mixer name is trimmed, and the system name goes in as given. For example, " USB/Audio "
// on "Linux" gives "USB_Audio(Linux).cvm".
QString fileName(const QString& mixerName, const QString& systemName)
{
    QString name = mixerName.trimmed() + QLatin1Char('(') + systemName + QLatin1Char(')') + kExtension;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // A NUL character is also swapped for "_", in the same way as the slash.
    name.replace(QChar(0), QLatin1Char('_'));
    return name;
}

// The keys go into a new ProfileFile, so the section and all of its lines are added in Writer
// order.
ProfileFile write(const RecordedMixer& mixer, const QString& systemName, const QString& creationDate)
{
    Writer w;
    const MixerCaps& caps = mixer.caps;
    w.text(QStringLiteral("CreationOfTheSimulationFile"), creationDate);
    w.number(QStringLiteral("cDestinations"), caps.destinations);
    w.number(QStringLiteral("fdwSupport"), caps.support);
    w.text(QStringLiteral("szPname"), caps.name.trimmed());
    // Only the low byte of the driver version is kept, so 0x0105 is written as 5.
    w.number(QStringLiteral("vDriverVersion"), caps.driverVersion & 0xFF);
    w.number(QStringLiteral("wMid"), caps.manufacturerId);
    w.number(QStringLiteral("wPid"), caps.productId);
    w.text(QStringLiteral("NameOfTheMixer"), caps.name.trimmed());
    w.text(QStringLiteral("Operating System"), systemName);
    w.number(QStringLiteral("NumberofDestinations"), caps.destinations);
    // This loop walks the destinations list, while the count keys above come from
    // caps.destinations; read loops by cDestinations.
    for (int d = 0; d < mixer.destinations.size(); ++d) {
        const MixerLine& l = mixer.destinations.at(d);
        w.text(destinationKey(d, "szName"), l.name.trimmed());
        w.number(destinationKey(d, "cbStruct"), l.structSize);
        w.number(destinationKey(d, "cChannels"), l.channels);
        w.number(destinationKey(d, "cConnections"), l.connections);
        w.number(destinationKey(d, "cControls"), l.controls);
        w.number(destinationKey(d, "dwComponentType"), l.componentType);
        w.number(destinationKey(d, "dwLineID"), l.lineId);
        w.number(destinationKey(d, "dwSource"), l.source);
        w.number(destinationKey(d, "dwUser"), l.user);
        w.number(destinationKey(d, "fdwLine"), l.lineFlags);
        w.text(destinationKey(d, "szShortName"), l.shortName.trimmed());
        w.number(destinationKey(d, "Target.dwDeviceID"), l.targetDeviceId);
        w.number(destinationKey(d, "Target.dwType"), l.targetType);
        // A blank target name is written as a single space; because values are trimmed on reading,
        // it reads back as empty.
        w.text(destinationKey(d, "Target.szPname"),
               l.targetName.trimmed().isEmpty() ? QStringLiteral(" ") : l.targetName.trimmed());
        w.number(destinationKey(d, "Target.vDriverVersion"), l.targetDriverVersion);
        w.number(destinationKey(d, "Target.wMid"), l.targetManufacturerId);
        w.number(destinationKey(d, "Target.wPid"), l.targetProductId);
    }
    for (int n = 0; n < mixer.controls.size(); ++n) {
        const ControlRecord& r = mixer.controls.at(n);
        // Controls are numbered from 1 in the keys, so the control at index 0 is written as
        // control 1.
        const int i = n + 1;
        // When the record's destination is not below the number of destinations, the name is
        // written empty.
        const QString destinationName =
            r.destination < mixer.destinations.size() ? mixer.destinations.at(r.destination).name.trimmed() : QString();
        w.number(controlKey("ControlType", i), qint64(r.controlType));
        w.number(controlKey("DeviceControlID", i), r.controlId);
        // This key is 1-based, while DestinationNumber below holds the same destination 0-based;
        // read takes only DestinationNumber.
        w.number(controlKey("DeviceDestinationLong", i), r.destination + 1);
        w.text(controlKey("DeviceDestinationName", i), destinationName);
        w.number(controlKey("LineID", i), r.lineId);
        w.number(controlKey("lMaximum", i), r.maximum);
        w.number(controlKey("lMinimum", i), r.minimum);
        w.number(controlKey("MixerBeingUsedAsLong", i), r.mixer);
        // Every control carries the same mixer-wide handle.
        w.number(controlKey("MixerHandleBeingUsed", i), mixer.handle);
        w.text(controlKey("MixerNameBeingUsed", i), caps.name.trimmed());
        w.text(controlKey("szName", i), r.controlName.trimmed());
        w.text(controlKey("szShortName", i), r.controlShortName.trimmed());
        w.number(controlKey("cMultipleItems", i), r.multipleItems);
        w.number(controlKey("fdwControl", i), r.controlFlags);
        w.number(controlKey("cControls", i), r.lineControls);
        w.number(controlKey("Channels", i), r.channels);
        w.number(controlKey("DestinationNumber", i), r.destination);
        w.text(controlKey("LineIDNameLong", i), r.lineName.trimmed());
        w.text(controlKey("LineIDNameShort", i), r.lineShortName.trimmed());
        w.number(controlKey("fdwLine", i), r.lineFlags);
        // Channel values are written only for controls with no multiple items that have a recorded
        // value; for any other control the two keys are absent.
        if (r.multipleItems == 0 && n < mixer.values.size() && mixer.values.at(n)) {
            w.number(controlKey("LeftChannelValue", i), mixer.values.at(n)->first);
            w.number(controlKey("RightChannelValue", i), mixer.values.at(n)->second);
        }
        // This key is set again for every control. Its line stays where the first control put it
        // and ends up holding the final count, for example 3 after three controls. With no
        // controls the key is never written, and read then finds 0 controls.
        w.number(QStringLiteral("NumberOfControlsFound"), i);
    }
    ProfileFile file;
    file.setValues(kSection, w.keys);
    return file;
}

RecordedMixer read(const ProfileFile& file, int mixerNumber)
{
    // The section is scanned once here, instead of once per key.
    const Reader r{file.sectionValues(kSection)};
    RecordedMixer mixer;
    MixerCaps& caps = mixer.caps;
    caps.name = r.text(QStringLiteral("szPname"));
    caps.destinations = r.number(QStringLiteral("cDestinations"));
    caps.support = r.number(QStringLiteral("fdwSupport"));
    caps.driverVersion = r.number(QStringLiteral("vDriverVersion"));
    caps.manufacturerId = r.number(QStringLiteral("wMid"));
    caps.productId = r.number(QStringLiteral("wPid"));
    // A damaged count must not make the loader walk millions of missing keys.
    const int destinations = qBound(0, caps.destinations, 1024);
    // Destinations are read by the bounded cDestinations count, not by probing for keys, so a
    // missing destination reads as empty fields.
    for (int d = 0; d < destinations; ++d) {
        MixerLine l;
        l.name = r.text(destinationKey(d, "szName"));
        l.structSize = r.number(destinationKey(d, "cbStruct"));
        l.channels = r.number(destinationKey(d, "cChannels"));
        l.connections = r.number(destinationKey(d, "cConnections"));
        l.controls = r.number(destinationKey(d, "cControls"));
        l.componentType = r.number(destinationKey(d, "dwComponentType"));
        l.lineId = r.number(destinationKey(d, "dwLineID"));
        l.source = r.number(destinationKey(d, "dwSource"));
        l.user = r.number(destinationKey(d, "dwUser"));
        l.lineFlags = r.number(destinationKey(d, "fdwLine"));
        l.shortName = r.text(destinationKey(d, "szShortName"));
        l.targetDeviceId = r.number(destinationKey(d, "Target.dwDeviceID"));
        l.targetType = r.number(destinationKey(d, "Target.dwType"));
        l.targetName = r.text(destinationKey(d, "Target.szPname"));
        l.targetDriverVersion = r.number(destinationKey(d, "Target.vDriverVersion"));
        l.targetManufacturerId = r.number(destinationKey(d, "Target.wMid"));
        l.targetProductId = r.number(destinationKey(d, "Target.wPid"));
        // The destination number comes from the loop index, not from the file.
        l.destination = d;
        mixer.destinations.append(l);
    }
    // Controls are read as 1 to count, the count being bounded to 0 through 100000.
    const int count = qBound(0, r.number(QStringLiteral("NumberOfControlsFound")), 100000);
    for (int i = 1; i <= count; ++i) {
        ControlRecord c;
        // Types above &H7FFFFFFF are written as they are in 32 bits; read them back alike.
        c.controlType = std::uint32_t(std::int64_t(zarvo::numericPrefix(r.text(controlKey("ControlType", i)))));
        c.controlId = r.number(controlKey("DeviceControlID", i));
        c.lineId = r.number(controlKey("LineID", i));
        c.maximum = r.number(controlKey("lMaximum", i));
        c.minimum = r.number(controlKey("lMinimum", i));
        // The mixer number comes from the caller; the recorded MixerBeingUsedAsLong is ignored.
        c.mixer = mixerNumber;
        c.controlName = r.text(controlKey("szName", i));
        c.controlShortName = r.text(controlKey("szShortName", i));
        c.multipleItems = r.number(controlKey("cMultipleItems", i));
        c.controlFlags = r.number(controlKey("fdwControl", i));
        c.lineControls = r.number(controlKey("cControls", i));
        c.channels = r.number(controlKey("Channels", i));
        // This is the 0-based destination number, matching the indices in mixer.destinations.
        c.destination = r.number(controlKey("DestinationNumber", i));
        c.lineName = r.text(controlKey("LineIDNameLong", i));
        c.lineShortName = r.text(controlKey("LineIDNameShort", i));
        c.lineFlags = r.number(controlKey("fdwLine", i));
        mixer.controls.append(c);
        // values gets one entry per control, keeping it index-aligned with controls; with no
        // multiple items, missing channel keys read as 0 rather than nullopt.
        if (c.multipleItems == 0)
            mixer.values.append(std::pair{r.number(controlKey("LeftChannelValue", i)),
                                          r.number(controlKey("RightChannelValue", i))});
        else
            mixer.values.append(std::nullopt);
    }
    return mixer;
}

} // namespace SimulationFile
} // namespace cvmixer
