#include "VersatilityForm.h"

#include "Windows.h"

TVersatilityForm* VersatilityForm = nullptr;

TVersatilityForm::TVersatilityForm() : SideWindow("VersatilityForm", "The Amber Cairn - Versatility") {
    resize(320, 380);
    centreOnScreen(*this);
    VersatilityForm = this;
}
