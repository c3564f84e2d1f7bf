#pragma once
// The profession list window: every profession with its urban and rural weight, weights edited in
// place, and the doors to the profession builder. Leaving it writes the professions file.
#include <QWidget>

class NPCGenerator;
class QPushButton;
class StringGrid;
class TProfessionBuildForm;

class TProfessionOptionForm : public QWidget {
    Q_OBJECT
  public:
    // The table is the generator's; `opener` is enabled again when this window is left.
    TProfessionOptionForm(NPCGenerator& generator, QWidget* opener);

    void setProfessionBuildForm(TProfessionBuildForm* form) { buildForm_ = form; }

    void FormShow();
    // Each key typed into a weight cell, with the cell's text.
    void ProfessionWeightGridSetEditText(int col, int row, const std::string& value);
    void EditBtnClick();
    void NewProfessionBtnClick();
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build(); // the controls, made before the first show
    void leave();

    NPCGenerator& generator_;
    QWidget* opener_;
    TProfessionBuildForm* buildForm_ = nullptr;
    StringGrid* ProfessionWeightGrid = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* NewProfessionBtn = nullptr;
    QPushButton* OKBtn = nullptr;
};
