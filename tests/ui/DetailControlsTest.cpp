// The detail controls of a list window follow whether the list has an entry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "DetailControls.h"
#include "QtTestApp.h"
#include "SpinEdit.h"
#include "UpDown.h"

TEST(DetailControls, WithoutAnEntryOnlyTheKeptControlsStayInUse) {
    testApp();
    QWidget window;
    auto* list = new QListWidget(&window);
    auto* add = new QPushButton("New", &window);
    auto* name = new QLineEdit(&window);
    auto* kind = new QComboBox(&window);
    kind->setEditable(true);
    auto* label = new QLabel("Name:", &window);
    SpinEdit spin = makeReadOnlySpinEdit(&window, "Karma", 0, 25);
    QWidget* details[] = {name, kind, spin.edit, spin.spinner};

    { const DetailControls none(window, false, {list, add}); }
    for (QWidget* w : details)
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*>{list, add, label})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();

    // With an entry they are enabled first, so that the show step may disable one again.
    {
        const DetailControls entry(window, true, {list, add});
        for (QWidget* w : details)
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        name->setEnabled(false);
    }
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_TRUE(kind->lineEdit()->isEnabled());
}
