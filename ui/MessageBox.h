#pragma once
// The one message box of the programs: an icon, the text and standard buttons. The box is sized to
// its text and title within the screen; its lines wrap (a word too long for the box is broken), and
// only a text taller than the screen's free area scrolls inside the box, so that every line can be
// seen and the buttons always stay on the screen.
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>

class QScrollArea;
class WrappedText;

class MessageBox : public QDialog {
    Q_OBJECT
  public:
    MessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
               QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr);

    QString text() const;
    QMessageBox::Icon icon() const { return icon_; }
    QDialogButtonBox::StandardButtons standardButtons() const;
    QPushButton* button(QDialogButtonBox::StandardButton which) const;
    // The area the text is shown in; it scrolls, up and down only, when the text is too long for
    // the screen.
    QScrollArea* textArea() const { return area_; }
    // The button pressed; Escape and the close box count as Cancel, else No, else OK.
    QDialogButtonBox::StandardButton answer() const { return answer_; }
    // Makes one of the buttons the answer of Enter, and of Escape and the close box where the box
    // offers no Cancel (the one that keeps data where another would throw it away). Cancel keeps
    // everything: where offered, Escape and the close box always give it.
    void setKeeping(QDialogButtonBox::StandardButton keeping);

    void setVisible(bool visible) override;

  public slots:
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Over its parent, as a dialog opens, and moved as far as it takes to bring its whole frame
    // onto the screen.
    void showEvent(QShowEvent* event) override;

  private:
    void fitToScreen();

    QMessageBox::Icon icon_;
    WrappedText* label_ = nullptr;
    int iconWidth_ = 0; // the icon's column with the spacing beside it
    QScrollArea* area_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QDialogButtonBox::StandardButton escape_ = QDialogButtonBox::Ok;
    QDialogButtonBox::StandardButton answer_ = QDialogButtonBox::NoButton;
};

// Shows the box modally over the active window, titled with the application's name, and gives
// the button pressed; keeping, when given, is the answer of Enter, Escape and the close box.
QDialogButtonBox::StandardButton
runMessageBox(QMessageBox::Icon icon, const QString& text, QDialogButtonBox::StandardButtons buttons,
              QDialogButtonBox::StandardButton keeping = QDialogButtonBox::NoButton);
