#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace zarvo {

// What a control of the program's windows lets a script do with it. Each part is the
// operation the control itself performs: "click" is what its click does, "setValue"
// what checking it does. A missing part is something the control does not offer.
struct ScriptControlBehaviour
{
    std::function<void()> click;
    std::function<QVariant()> value;
    std::function<void(const QVariant&)> setValue;
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
    std::function<QStringList()> items;
    std::function<void(const QString&)> addItem;
    std::function<void()> clear;
    std::function<bool()> enabled;
    std::function<void(bool)> setEnabled;
    std::function<bool()> visible;
    std::function<void(bool)> setVisible;
    std::function<int()> listIndex;
    std::function<void(int)> setListIndex;

    // True when the control offers nothing a script can read, set or call.
    bool empty() const
    {
        return !click && !value && !setValue && !text && !setText && !items && !addItem && !clear && !enabled
               && !setEnabled && !visible && !setVisible && !listIndex && !setListIndex;
    }
};

// A value a control cannot take: the running script gets an error with this text.
class ScriptRefusal : public std::runtime_error
{
public:
    explicit ScriptRefusal(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One control as a script object (one element of a control array has its Index):
// `Player_Play_button[0].click()`, `Player_Link_song.Text = "12"`,
// `Settings_Remotes_on_off.Value = 1`, `Player_Errors_list.List(0)`, `Player_Time_frame.Visible = true`. Setting Value to
// true on a control that only clicks clicks it, as a command button does. Asking for
// something the control does not offer raises a script error.
class ScriptControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name CONSTANT)
    Q_PROPERTY(int Index READ index CONSTANT)
    Q_PROPERTY(QVariant Value READ value WRITE setValue)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int ListCount READ listCount)
    Q_PROPERTY(int ListIndex READ listIndex WRITE setListIndex)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
public:
    ScriptControl(QString name, int index, ScriptControlBehaviour behaviour, QObject* parent = nullptr);

    QString name() const { return name_; }
    int index() const { return index_; }

    Q_INVOKABLE void click();
    Q_INVOKABLE QString List(int row) const;
    Q_INVOKABLE void AddItem(const QString& item);
    Q_INVOKABLE void Clear();

    QVariant value() const;
    void setValue(const QVariant& value);
    QString text() const;
    void setText(const QString& text);
    bool enabled() const;
    void setEnabled(bool enabled);
    int listCount() const;
    int listIndex() const;
    void setListIndex(int row);
    bool visible() const;
    void setVisible(bool visible);

    const ScriptControlBehaviour& behaviour() const { return behaviour_; }
    // A window built after the object model gives its controls their behaviour.
    void setBehaviour(ScriptControlBehaviour behaviour) { behaviour_ = std::move(behaviour); }

private:
    void unsupported(const char* member) const;
    // Runs a part of the behaviour; a refusal becomes an error of the running script.
    template <typename Result, typename Call>
    Result guarded(Call&& call, Result fallback) const;

    QString name_;
    int index_;
    ScriptControlBehaviour behaviour_;
};

} // namespace zarvo
