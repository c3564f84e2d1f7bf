#include "GeneratorLink.h"

#include "Controls.h"
#include "MainForm.h"

#include <QLineEdit>

void GeneratorLink::handOver() {
    previous_ = main_.characterOwner.release();
    previousModified_ = main_.modified;
}

void GeneratorLink::ShowCharacter() {
    main_.ShowCharacter();
}

void GeneratorLink::AssignFreeSkillRanks() {
    main_.AssignFreeSkillRanks();
}

void GeneratorLink::setNameEditText(const std::string& text) {
    setText(*main_.NameEdit, text);
}

void GeneratorLink::setMainWindowEnabled(bool enabled) {
    if (enabled && !main_.characterOwner) {
        main_.characterOwner.reset(main_.currentCharacter);
        if (main_.currentCharacter != previous_) {
            // A generated character belongs to no file yet: Save must not overwrite the file of
            // the character it replaced.
            main_.currentFileName.clear();
        } else {
            main_.modified = previousModified_; // given back unchanged: showing it again changed nothing
        }
        previous_ = nullptr;
    }
    main_.setEnabled(enabled);
}

const Lookup* GeneratorLink::ruleTables() const {
    return main_.lookup;
}
