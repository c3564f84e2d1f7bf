// Saving every editable table of the rule-table editor at once.
#include "Dialogs.h"
#include "Lookup.h"
#include "TableFileCommit.h"

bool Lookup::SaveAll() {
    TableFiles files;
    SaveRaces(files);
    SaveTalents(files);
    SaveSkills(files);
    SaveDisciplines(files);
    SaveCircleAbilities(files);
    SaveSpells(files);
    SaveEquipment(files);
    SaveKnacks(files);
    const std::string failure = commitTableFiles(BasePath / "Data", files);
    if (failure.empty()) return true;
    dialogs().showMessage(failure);
    return false;
}
