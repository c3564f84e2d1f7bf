#include "GeneratorLink.h"

#include "Controls.h"
#include "MainForm.h"

#include <QLineEdit>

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
    if (enabled && handedOver_) {
        handedOver_ = false;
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

std::unique_ptr<Character> GeneratorLink::replaceCharacter(std::unique_ptr<Character> next) {
    if (!handedOver_) {
        handedOver_ = true;
        previous_ = main_.currentCharacter;
        previousModified_ = main_.modified;
    }
    return main_.replaceCharacter(std::move(next));
}

const Lookup* GeneratorLink::ruleTables() const {
    return main_.lookup;
}

const Character* GeneratorLink::currentCharacter() const {
    return main_.currentCharacter;
}
