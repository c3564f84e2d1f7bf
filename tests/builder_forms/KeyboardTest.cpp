// The keyboard through the character builder's windows: Escape leaves every side window, Return
// presses its default button (OK wherever there is one), and Tab leaves every grid, tree and text box of every page.
#include "AboutForm.h"
#include "Controls.h"
#include "Dump.h"
#include "FamiliarForm.h"
#include "LPBreakDownForm.h"
#include "NPCForm.h"
#include "NewSkillForm.h"
#include "OptionsWindow.h"
#include "PostcardForm.h"
#include "ProfessionBuildForm.h"
#include "ProfessionOptionForm.h"
#include "SideWindow.h"
#include "ThreadDescriptionForm.h"
#include "VersatilityForm.h"
#include "Windows.h"

#include "MainWindowFixture.h"
#include "../ui/KeyDrive.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QTextEdit>

// Both tests go by what is on screen: a window is opened, or a page made current, before its keys
// are tried, and the key presses themselves are left to the keydrive helpers. The first test pairs
// each window with a callable that shows it, so a new window needs a row in the table. The second
// finds its controls by class on whichever pages the tab widget holds, so a control added to a
// page is covered without a change here.
TEST_F(MainWindowTest, EscapeAndReturnInEverySideWindow) {
    start();
    BuilderWindows& w = *windows;
    TMainForm& m = main();
    auto side = [&m](SideWindow& window) { return [&m, &window] { showSideWindow(m, window); }; };
    auto plain = [](QWidget& window) { return [&window] { showWindow(window); }; };
    const std::tuple<const char*, QWidget*, std::function<void()>> all[] = {
        {"about", w.about.get(), side(*w.about)},
        {"familiar", w.familiar.get(), side(*w.familiar)},
        {"breakdown", w.breakdown.get(), side(*w.breakdown)},
        {"new skill", w.newSkill.get(), side(*w.newSkill)},
        {"options", w.options.get(), side(*w.options)},
        {"postcard", w.postcard.get(), side(*w.postcard)},
        {"thread description", w.threadDescription.get(), side(*w.threadDescription)},
        {"versatility", w.versatility.get(), side(*w.versatility)},
        {"listing", w.dump.get(), [&w] { w.dump->showListing(); }},
        {"generator", w.npc.get(), plain(*w.npc)},
        {"profession options", w.professionOption.get(), plain(*w.professionOption)},
        {"profession builder", w.professionBuild.get(), plain(*w.professionBuild)},
    };
    for (const auto& [name, window, show] : all) {
        SCOPED_TRACE(name);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // A mnemonic mark is part of a button's text, so "&OK" is compared as "OK".
            if (QString(button->text()).remove('&') == QLatin1String("OK")) {
                EXPECT_TRUE(button->isDefault()) << "OK is the default button";
            }
        }
        keydrive::escapeAndReturn(*window, show);
        // Enabled again after each window, so that no row of the table starts with a main window
        // the row before left disabled.
        enableWindow(m, true);
    }
}

TEST_F(MainWindowTest, TabLeavesEveryGridTreeAndTextBoxOfEveryPage) {
    start();
    TMainForm& m = main();
    // Children of a hidden window are not visible, so without this the filter below would pass
    // over every control and the test would succeed without pressing a key.
    showWindow(m);
    QTabWidget& pages = *m.PageControl;
    for (int i = 0; i < pages.count(); ++i) {
        setActivePage(pages, *pages.widget(i));
        SCOPED_TRACE(pages.tabText(i).toStdString());
        std::vector<QWidget*> controls;
        for (QAbstractItemView* view : pages.widget(i)->findChildren<QAbstractItemView*>())
            controls.push_back(view);
        for (QTextEdit* text : pages.widget(i)->findChildren<QTextEdit*>())
            if (!text->isReadOnly()) controls.push_back(text);
        // Views and boxes that Tab cannot reach at present, being hidden, disabled or without Tab
        // focus, have nothing to leave and are passed over.
        for (QWidget* control : controls)
            if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
                keydrive::tabLeaves(*control);
    }
}
