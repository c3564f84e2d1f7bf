#include "FamiliarForm.h"

#include "Windows.h"

TFamiliarForm* FamiliarForm = nullptr;

TFamiliarForm::TFamiliarForm() : SideWindow("FamiliarForm", "The Amber Cairn - Familiar") {
    resize(560, 420);
    centreOnScreen(*this);
    FamiliarForm = this;
}
