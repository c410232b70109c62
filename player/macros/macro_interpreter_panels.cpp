// The commands of the main window's panels: catalogue browser, tab strips, schedule
// log, auto program, played list, level monitor boxes and carts.
#include "player/macros/macro_interpreter.h"

#include "player/catalogue/catalogue_browser.h"
#include "player/catalogue/catalogue_service.h"
#include "player/core/date_pickers.h"
#include "player/models/main_window_state.h"
#include "player/models/player_settings.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_keywords.h"
#include "player/played/played_material.h"
#include "player/players/cart_set.h"

namespace zarvo {
namespace {

// A date picker stepped from field 2, or set from field 3 with "Set Date".
void applyDateStep(const MacroCommand& command, QDate today, QDate current, const std::function<void(QDate)>& set)
{
    // The count must be exactly 3 for "SET DATE", since field 3 holds the date text, and exactly 2
    // for every other keyword. A step such as "+ Date" with an extra field is ignored.
    const QString keyword = command.keyword(2);
    if (command.count() != (keyword == QLatin1String("SET DATE") ? 3 : 2))
        return;
    // An unknown keyword or an unreadable date gives nullopt, and the picker is then left as it
    // was.
    if (const std::optional<QDate> date = dateStep(keyword, current, today, command.field(3)))
        set(*date);
}

// A switch held in the settings, as the box that shows it is clicked.
void applySettingsSwitch(PlayerSettings& settings, bool PlayerSettingsValues::* box, const QString& keyword)
{
    // The member pointer picks which bool of the settings values is meant. It is written only
    // through settings.edit, and only for ON, OFF or TOGGLE. TOGGLE inverts the stored value.
    if (const std::optional<bool> on = switchKeyword(keyword, settings.values().*box))
        settings.edit([&](PlayerSettingsValues& v) { v.*box = *on; });
}

// The fill-template item equal to `text` (trimmed, without regard to case), or -1.
int findItem(const QStringList& items, const QString& text)
{
    // Both sides are trimmed, so " rock " matches "Rock". With duplicate items the first one wins.
    const QString wanted = text.trimmed();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

// -- catalogue browsing ---------------------------------------------------------------

QString MacroInterpreter::browse(const MacroCommand& command)
{
    CatalogueBrowser* browser = browser_;
    // With no browser attached, every browsing command is ignored.
    if (!browser)
        return {};
    const QString name = command.name();
    // The slider's step buttons keep it within its range.
    if (name == QLatin1String("TRACK>")) {
        browser->scroll_click(1);
    } else if (name == QLatin1String("TRACK<")) {
        browser->scroll_click(0);
    } else if (name == QLatin1String("CATEGORY>")) {
        // The category index does not wrap. With 5 categories at index 4, CATEGORY> leaves it at
        // 4, and CATEGORY< at index 0 does nothing.
        if (browser->categoryIndex() + 1 < browser->categoryCount())
            browser->selectCategory(browser->categoryIndex() + 1);
    } else if (name == QLatin1String("CATEGORY<")) {
        if (browser->categoryIndex() > 0)
            browser->selectCategory(browser->categoryIndex() - 1);
    }
    return {};
}

QString MacroInterpreter::categorySet(const MacroCommand& command)
{
    // The combo click returns false for a name it does not hold, and only then is a report made.
    // Having fewer than two fields, or no browser, does nothing and reports nothing.
    if (browser_ && command.count() >= 2 && !browser_->Catalog_catagory_combo_Click(command.field(2)))
        report(QStringLiteral("Category Set: there is no category \"%1\"").arg(command.field(2).trimmed()));
    return {};
}

QString MacroInterpreter::reload(const MacroCommand&)
{
    // With no catalogue service attached, the reload is skipped.
    if (services_.catalogue)
        services_.catalogue->Read_catalog();
    return {};
}

// -- tab strips and the schedule log --------------------------------------------------

QString MacroInterpreter::select(const MacroCommand& command)
{
    MainWindowState* window = services_.window;
    if (!window)
        return {};
    // The page name is kept as typed for the report, and an upper-cased copy is used for the
    // lookup.
    const QString page = command.field(2).trimmed();
    const QString tab = page.toUpper();
    static const QHash<QString, LogFileTab> kLogTabs = {
        {QStringLiteral("LOG"), LogFileTab::Log},
        {QStringLiteral("FILES"), LogFileTab::Files},
        {QStringLiteral("ERRORS"), LogFileTab::Errors},
        {QStringLiteral("AUTO"), LogFileTab::Auto},
    };
    static const QHash<QString, LowerFrame> kLowerFrames = {
        {QStringLiteral("TIME"), LowerFrame::Time},         {QStringLiteral("AUTO PROGRAM"), LowerFrame::AutoProgram},
        {QStringLiteral("PLAYER 2"), LowerFrame::Player2},  {QStringLiteral("CARTS"), LowerFrame::Carts},
        {QStringLiteral("MACROS"), LowerFrame::Macro},      {QStringLiteral("INTERNET"), LowerFrame::Internet},
        {QStringLiteral("AUTO PILOT"), LowerFrame::AutoPilot},
    };
    // The log tabs are tried first. "Auto" selects the log tab, while "Auto Program" is a separate
    // key and selects the lower frame.
    if (kLogTabs.contains(tab)) {
        window->selectLogFileTab(kLogTabs.value(tab));
        return {};
    }
    if (!kLowerFrames.contains(tab)) {
        // "Video" and "Chat" name pages this station does not have.
        report(QStringLiteral("Select: there is no %1 page").arg(page.isEmpty() ? QStringLiteral("such") : page));
        return {};
    }
    const LowerFrame frame = kLowerFrames.value(tab);
    const QList<AutoTimeTab>& tabs = window->autoTimeTabs();
    // A tab in the auto/time strip that shows this frame is selected by its index in preference to
    // showing the frame directly. showLowerFrame is used only when no tab holds the frame.
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i].frame == frame) {
            window->selectAutoTimeTab(i);
            return {};
        }
    }
    window->showLowerFrame(frame);
    return {};
}

QString MacroInterpreter::logCommand(const MacroCommand& command)
{
    const QString name = command.name();
    if (name == QLatin1String("LOG AUTO CLICK")) {
        // Each hook is a std::function that may be empty. It is tested before the call, so an
        // unset hook turns the command into a no-op.
        if (hooks_.Program_log_to_auto_button)
            hooks_.Program_log_to_auto_button();
        return {};
    }
    if (name == QLatin1String("LOG PLAYER CLICK")) {
        if (hooks_.Program_log_to_player_button)
            hooks_.Program_log_to_player_button();
        return {};
    }
    // The two click commands above accept any field count. Every form below needs exactly one
    // argument.
    if (command.count() != 2)
        return {};
    const QString keyword = command.keyword(2);
    if (name == QLatin1String("LOG PROGRAM TO PLAYER")) {
        // "PLAYER 2" gives 1. Any other text gives -1 and is ignored.
        const int player = playerKeyword(keyword);
        if (player >= 0 && hooks_.Log_option_player)
            hooks_.Log_option_player(player);
    } else if (name == QLatin1String("LOG EVENT BREAK")) {
        // Event break is kept in the settings, not behind a hook, so it goes through the shared
        // settings switch.
        applySettingsSwitch(services_.settings, &PlayerSettingsValues::Event_break, keyword);
    } else if (name == QLatin1String("LOG TO PLAYER")) {
        applySwitch(hooks_.Log_to_player, keyword);
    } else if (name == QLatin1String("LOG SCROLL MODE")) {
        applySwitch(hooks_.Auto_scroll, keyword);
    }
    return {};
}

QString MacroInterpreter::logPicker(const MacroCommand& command)
{
    const QString name = command.name();
    // "LOG TO TIME" moves the end-time picker and "LOG FROM TIME" the start-time picker. Every
    // other name reaching here is treated as a step of the log date picker.
    if (name == QLatin1String("LOG TO TIME")) {
        applyTimeStep(hooks_.Log_program_end_time, command, 2, 3);
    } else if (name == QLatin1String("LOG FROM TIME")) {
        applyTimeStep(hooks_.Log_program_start_time, command, 2, 3);
    } else if (DatePickers* pickers = services_.datePickers) {
        // Today and the picker's current date are both passed, so that TODAY and the one-day steps
        // can be worked out.
        applyDateStep(command, today(), pickers->logDate(), [pickers](QDate date) { pickers->setLogDate(date); });
    }
    return {};
}

// -- the auto program -----------------------------------------------------------------

QString MacroInterpreter::autoProgramAction(const MacroCommand& command)
{
    const QString name = command.name();
    if (name == QLatin1String("AUTO PROGRAM SAVE TO PLAYER")) {
        // Only a command with exactly two fields yields a player. Otherwise player is -1 and
        // nothing happens.
        const int player = command.count() == 2 ? playerKeyword(command.keyword(2)) : -1;
        if (player >= 0 && hooks_.Auto_program_option_player)
            hooks_.Auto_program_option_player(player);
        return {};
    }
    // Holding a pointer to the hook member avoids copying the std::function. A name that is not
    // listed leaves it null, and the test below checks both the pointer and whether the hook is
    // set.
    const std::function<void()>* action = nullptr;
    if (name == QLatin1String("AUTO PROGRAM RUN"))
        action = &hooks_.Check;
    else if (name == QLatin1String("AUTO PROGRAM CLEAR ALL"))
        action = &hooks_.Clear_all_From_auto_program;
    else if (name == QLatin1String("AUTO PROGRAM DELETE"))
        action = &hooks_.Delete_from_auto_program;
    else if (name == QLatin1String("AUTO PROGRAM ADD SONG"))
        action = &hooks_.Add_song_to_auto_program;
    else if (name == QLatin1String("AUTO PROGRAM ADD CAT FILL"))
        action = &hooks_.Add_Fill_to_auto_program;
    else if (name == QLatin1String("AUTO PROGRAM SAVE FILL TEMPLATE"))
        action = &hooks_.saveFillTemplate;
    else if (name == QLatin1String("AUTO PROGRAM AUTO FILL TO TIME"))
        action = &hooks_.autoFillToTime;
    if (action && *action)
        (*action)();
    return {};
}

QString MacroInterpreter::autoProgramFile(const MacroCommand& command)
{
    const bool load = command.name() == QLatin1String("AUTO PROGRAM LOAD");
    const QString form = command.keyword(2);
    // A bare DIALOG opens the dialog hook. FILENAME with a third field passes that name through
    // namedFile. Any other form or count does nothing.
    if (command.count() == 2 && form == QLatin1String("DIALOG")) {
        // "AUTO PROGRAM LOAD" picks the load hooks. Any other name reaching here picks the save
        // hooks.
        const auto& dialog = load ? hooks_.Load_auto_program : hooks_.Save_auto_program;
        if (dialog)
            dialog();
    } else if (command.count() == 3 && form == QLatin1String("FILENAME")) {
        const auto& file = load ? hooks_.Auto_program_load : hooks_.Auto_program_save;
        if (file)
            file(namedFile(command.field(3)));
    }
    return {};
}

QString MacroInterpreter::autoProgramPicker(const MacroCommand& command)
{
    // Only "AUTO PROGRAM TIME" moves the event time. Every other name is a step of the auto event
    // date picker.
    if (command.name() == QLatin1String("AUTO PROGRAM TIME")) {
        applyTimeStep(hooks_.Auto_event_time, command, 2, 3);
    } else if (DatePickers* pickers = services_.datePickers) {
        applyDateStep(command, today(), pickers->autoEventDate(),
                      [pickers](QDate date) { pickers->setAutoEventDate(date); });
    }
    return {};
}

QString MacroInterpreter::autoProgramCategory(const MacroCommand& command)
{
    const MacroTextBox& box = hooks_.auto_catalog_catagory;
    // Both the category text box and the template list hook must be set, or no category command
    // does anything.
    if (!box || !hooks_.fill_template_combo)
        return {};
    const QStringList items = hooks_.fill_template_combo();
    const QString name = command.name();
    if (name == QLatin1String("AUTO PROGRAM SET CATEGORY")) {
        // The category is written as typed, untrimmed, and only when it matches a template item.
        // Unknown names are ignored without a report.
        if (findItem(items, command.field(2)) >= 0)
            box.set(command.field(2));
        return {};
    }
    const QString current = box.get();
    if (name == QLatin1String("AUTO PROGRAM CATEGORY>")) {
        // An empty box lets CATEGORY> start at the first item. CATEGORY< with an empty box finds
        // no match, unless an item is blank, and so does nothing.
        if (current.isEmpty()) {
            if (!items.isEmpty())
                box.set(items.first());
            return {};
        }
        const int at = findItem(items, current);
        // There is no wrap at the end of the list. With items A, B, C and the box holding "b", at
        // is 1 and the box becomes "C". Text that is not in the list gives -1 and leaves the box
        // unchanged.
        if (at >= 0 && at + 1 < items.size())
            box.set(items[at + 1]);
    } else {
        const int at = findItem(items, current);
        // The test at > 0 keeps the first item where it is, and also ignores text that is not in
        // the list.
        if (at > 0)
            box.set(items[at - 1]);
    }
    return {};
}

QString MacroInterpreter::autoProgramBox(const MacroCommand& command)
{
    // Every form handled here takes exactly one keyword argument.
    if (command.count() != 2)
        return {};
    const QString name = command.name();
    const QString keyword = command.keyword(2);
    if (name == QLatin1String("AUTO PROGRAM + DEV"))
        applyCounter(hooks_.Positive_dev_add, keyword);
    else if (name == QLatin1String("AUTO PROGRAM - DEV"))
        applyCounter(hooks_.Negitive_dev_add, keyword);
    else if (name == QLatin1String("AUTO PROGRAM MATCH TIME"))
        applySwitch(hooks_.Match_time, keyword);
    else if (name == QLatin1String("AUTO PROGRAM SUB CATEGORY"))
        applySwitch(hooks_.Allow_Sub_catagory, keyword);
    else if (name == QLatin1String("AUTO PROGRAM LOAD RELATIVE"))
        applySettingsSwitch(services_.settings, &PlayerSettingsValues::Auto_program_load_Relative, keyword);
    return {};
}

// -- played list, level monitor boxes, carts ------------------------------------------

QString MacroInterpreter::clearPlayList(const MacroCommand&)
{
    if (services_.played)
        services_.played->clear_played();
    return {};
}

QString MacroInterpreter::monitor(const MacroCommand& command)
{
    if (command.count() != 3)
        return {};
    // channelKeyword sends any unrecognised channel text to index 0, so such a command still acts
    // on the first channel. "CHANNEL 3" gives index 2.
    const size_t channel = size_t(channelKeyword(command.keyword(2)));
    const QString keyword = command.keyword(3);
    PlayerSettings& settings = services_.settings;
    const PlayerSettingsValues& values = settings.values();
    const QString name = command.name();
    if (name == QLatin1String("MONITOR LEVEL")) {
        // TOGGLE is applied to this channel's own stored monitor flag.
        if (const std::optional<bool> on = switchKeyword(keyword, values.Monitor_level[channel]))
            settings.edit([&](PlayerSettingsValues& v) { v.Monitor_level[channel] = *on; });
        return {};
    }
    // "MONITOR TIME" edits the level time. Any other name reaching here edits the level number.
    const bool time = name == QLatin1String("MONITOR TIME");
    const QString current = time ? values.Level_time[channel] : values.Level_number[channel];
    // Only "+ NUMBER" and "- NUMBER" produce text. For example, a level number of 5 with "-
    // NUMBER" becomes 4.
    if (const std::optional<QString> text = counterStep(keyword, current))
        settings.edit([&](PlayerSettingsValues& v) { (time ? v.Level_time : v.Level_number)[channel] = *text; });
    return {};
}

QString MacroInterpreter::cartsCommand(const MacroCommand& command)
{
    CartSet* carts = services_.carts;
    if (!carts || command.count() != 3)
        return {};
    // The target must read exactly "CART n" after trimming and upper-casing, with one character
    // after "CART ".
    const QString target = command.field(3).trimmed().toUpper();
    if (target.size() != 6 || !target.startsWith(QLatin1String("CART ")))
        return {};
    // digitValue gives -1 for a character that is not a digit, and the range test rejects that
    // value as well as 0. "Cart 3" gives number 3 and cart index 2.
    const int number = target.back().digitValue();
    if (number < 1 || number > CartSet::kCartCount)
        return {};
    const int cart = number - 1;
    const QString action = command.keyword(2);
    if (action == QLatin1String("PLAY")) {
        // PLAY clicks only a cart that is loaded and idle, and PAUSE only one that is loaded and
        // playing. A repeated PLAY therefore does not click a playing cart again.
        if (carts->isLoaded(cart) && !carts->isPlaying(cart))
            carts->Cart_button_Click(cart);
    } else if (action == QLatin1String("PAUSE")) {
        if (carts->isLoaded(cart) && carts->isPlaying(cart))
            carts->Cart_button_Click(cart);
    } else if (action == QLatin1String("STOP")) {
        // STOP and EMPTY are passed on whatever the cart's state.
        carts->Stop_cart_Click(cart);
    } else if (action == QLatin1String("EMPTY")) {
        carts->Empty_cart_button_Click(cart);
    } else if (action == QLatin1String("PROGRAM")) {
        if (browser_)
            carts->program_track_from_Catalog_to_cart(cart, browser_->Link_song().toInt());
    }
    return {};
}

} // namespace zarvo
