// The character builder's only reads of its window globals: the character's computations and its
// file under their own names, against what the main window holds: its rule tables
// (`MainForm->lookup`), the options window (`OptionsForm`, its defaults when there is none) and the
// legend-point breakdown (`LPBreakDownForm`, none: nothing filled). Window code and tests call
// these; model code passes what it computes from.
#include "Bloodmagic.h"
#include "Character.h"
#include "CharacterFile.h"
#include "Dialogs.h"
#include "LPBreakDown.h"
#include "MainFormServices.h"
#include "Options.h"
#include "ShownPath.h"

namespace {

const Lookup& tables() {
    return *MainForm->lookup;
}

const OptionsFormFields& options() {
    static const OptionsFormFields defaults;
    return OptionsForm ? *OptionsForm : defaults;
}

} // namespace

int Character::LegendPointsSpent() {
    return LegendPointsSpent(tables(), LPBreakDownForm);
}

void Character::SortSpells() {
    SortSpells(tables());
}

void Character::SortEquipment() {
    SortEquipment(tables());
}

void Character::SortValuables() {
    SortValuables(tables());
}

int Character::Validate(std::string& text) {
    return Validate(text, tables(), options());
}

bool Character::SaveToFile(const std::filesystem::path& fileName) {
    if (!MainForm || !MainForm->lookup) {
        dialogs().showMessage("Error opening file '" + shownPath(fileName) + "'");
        return false;
    }
    return saveCharacterFile(*this, fileName, tables());
}

bool Character::LoadFromFile(const std::filesystem::path& fileName, std::string& warnings) {
    if (!MainForm || !MainForm->lookup) {
        dialogs().showMessage("Error opening file '" + shownPath(fileName) + "'");
        return false;
    }
    return loadCharacterFile(*this, fileName, warnings, *MainForm->lookup);
}

int32_t Character::Initiative(unsigned char armoured) const {
    return Initiative(tables(), armoured);
}

int32_t Character::PhysicalDefense() const {
    return PhysicalDefense(tables());
}

int32_t Character::SpellDefense() const {
    return SpellDefense(tables());
}

int32_t Character::SocialDefense() const {
    return SocialDefense(tables());
}

int16_t Character::MysticArmor(int16_t mode) const {
    return MysticArmor(tables(), mode);
}

std::string Character::MovementText() const {
    return MovementText(tables());
}

std::string Character::FlyingMovementText() const {
    return FlyingMovementText(tables());
}

int16_t Character::UnconsciousnessRating() {
    return UnconsciousnessRating(tables());
}

int16_t Character::DeathRating() {
    return DeathRating(tables());
}

int16_t Character::WoundThreshold() const {
    return WoundThreshold(tables());
}

std::string Character::RecoveryTestsText() const {
    return RecoveryTestsText(tables());
}

int16_t Character::RecoveryStep() const {
    return RecoveryStep(tables());
}

std::string Character::BloodMagicText() {
    return BloodMagicText(tables());
}

namespace {

// The sheets need the rule tables; without them, a message.
bool sheetTablesLoaded(const std::filesystem::path& fileName) {
    if (MainForm && MainForm->lookup) return true;
    dialogs().showMessage("The HTML sheet could not be written to " + shownPath(fileName) +
                          ": no rule tables are loaded.");
    return false;
}

} // namespace

bool Character::WriteHtmlSheet(const std::string& fileName, bool printerFriendly, bool links,
                               const ListingWindow* window) {
    return sheetTablesLoaded(fileName) && WriteHtmlSheet(tables(), options(), fileName, printerFriendly, links, window);
}

bool Character::WriteHtmlSheetWithPages(const std::string& fileName, const ListingWindow* window) {
    return sheetTablesLoaded(fileName) && WriteHtmlSheetWithPages(tables(), options(), fileName, window);
}

std::string Familiar::DescriptionText() {
    return DescriptionText(tables(), MainForm->currentCharacter);
}
