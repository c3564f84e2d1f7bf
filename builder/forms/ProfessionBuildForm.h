/*
 * Holds the window that edits one profession away from the table until OK is pressed. The option
 * form fills the public members Profession, ProfessionIndex and IsNewProfession first and shows
 * the window afterwards, so the fields must be set in that order. The Fill methods belong to the
 * trees, and the Add and Cut handlers change the lists of the working copy.
 */
#pragma once
// The profession builder: edits one profession on a working copy; OK writes it into the table.
#include <QWidget>

#include "Profession.h"

class NPCGenerator;
class ListBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TProfessionOptionForm;
class UpDown;

class TProfessionBuildForm : public QWidget {
    Q_OBJECT
  public:
    TProfessionBuildForm(NPCGenerator& generator, TProfessionOptionForm* opener);

    ::Profession Profession; // the working copy
    // Counts from zero, so the option form passes its grid row minus one.
    int ProfessionIndex = 0; // the entry OK writes to
    // When this is true, the option form has already raised the generator's ProfessionCount to
    // include the entry.
    bool IsNewProfession = false;

    void FormShow();
    void FillEquipmentTree();
    void FillSkillTree();
    void FillTrappingsTree();
    void FillPrimarySkillTree();
    void FillSecondarySkillTree();
    void AddMandEqBtnClick();
    void CutMandEqBtnClick();
    void AddMandSkillBtnClick();
    void CutMandSkillBtnClick();
    void AddSecSkillBtnClick();
    void CutSecSkillBtnClick();
    void StatOrderUpBtnClick();
    void StatOrderDownBtnClick();
    void MinSilverEditChange();
    void MaxSilverEditChange();
    void OKBtnClick();
    void CancelBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build(); // at the first show
    void leave();
    // Before "::" the name Profession still means the type, although a member has the same name,
    // because lookup there considers only namespaces, types and templates.
    void addSkill(Profession::List<std::string>& names, Profession::List<int32_t>& codes, int32_t& count,
                  const char* fullMessage, void (TProfessionBuildForm::*refill)());
    void cut(QTreeWidget& tree, Profession::List<std::string>& names, Profession::List<int32_t>& codes,
             int32_t& count);

    NPCGenerator& generator_;
    TProfessionOptionForm* opener_;
    QLineEdit* NameEdit = nullptr;
    QComboBox* DisciplineBox = nullptr;
    QLineEdit* MinSilverEdit = nullptr;
    UpDown* MinSilverUD = nullptr;
    QLineEdit* MaxSilverEdit = nullptr;
    UpDown* MaxSilverUD = nullptr;
    ListBox* StatOrderList = nullptr;
    QTreeWidget* NewEquipmentTree = nullptr;
    QTreeWidget* MandEqTree = nullptr;
    QTreeWidget* NewSkillTree = nullptr;
    QTreeWidget* MandSkillTree = nullptr;
    QTreeWidget* SecSkillTree = nullptr;
};
