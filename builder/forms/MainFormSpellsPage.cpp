// The spells page: the spell lists the character may use, the spells it knows and one spell's
// description.
#include "MainForm.h"

#include "PageBuilder.h"
#include "StringGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

void TMainForm::setupSpellsPage() {
    PageBuilder b(*Spells);
    AvailableSpellsGBox = b.group("AvailableSpellsGBox", "Available Spells", 1);
    SpellTree = b.tree("SpellTree", "Available Spells. Click for description, double click to learn");
    b.endGroup();
    b.column(2);
    SpellsKnownGroupBox = b.group("SpellsKnownGroupBox", "Known Spells", 1);
    SpellGrid = b.grid("SpellGrid", 3, 1);
    SpellGrid->setRowSelect(false);
    SpellGrid->setColWidth(0, 260);
    SpellGrid->setColWidth(1, 180);
    SpellGrid->horizontalHeader()->setStretchLastSection(true);
    b.endGroup();
    SpellDetailsGroupBox = b.group("SpellDetailsGroupBox", "Spell Description", 1);
    const std::pair<const char*, const char*> rows[] = {
        {"SpellNameLabel", "Name :"},
        {"SpellReferenceLabel", "Reference :"},
        {"SpellThreadsLabel", "Threads :"},
        {"SpellWeaveLabel", "Weaving Difficulty :"},
        {"SpellReattuneLabel", "Reattune Difficulty :"},
        {"SpellCastingLabel", "Casting Difficulty :"},
        {"SpellRangeLabel", "Range :"},
        {"SpellDurationLabel", "Duration :"},
        {"SpellEffectLabel", "Effect :"},
    };
    for (const auto& [name, caption] : rows) {
        QLabel* l = b.value(name, caption);
        l->setWordWrap(true);
    }
    if (auto* first = SpellDetailsGroupBox->findChild<QLabel*>(QStringLiteral("SpellNameLabel")))
        first->setText(QStringLiteral("(No spell selected)"));
    b.stretch();
    b.endGroup();
}

// The spell tree and grid come with their own work.
void TMainForm::SpellsEnter() {
    logCall("SpellsEnter");
}

void TMainForm::FillSpellTree() {
    logCall("FillSpellTree");
}

void TMainForm::FillSpellGrid() {
    logCall("FillSpellGrid");
}
