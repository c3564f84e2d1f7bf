#pragma once
// A drop-down list that holds the same entries as another one of its window (several choices from
// one table) and takes its size from that one instead of measuring every entry again: measuring a
// long list is most of the window's first layout. While the entries, font, style or size rule
// differ it measures its own, as any drop-down list does.
#include <QComboBox>
#include <QPointer>

class ListCombo : public QComboBox {
  public:
    ListCombo(const QComboBox& sizedLike, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    bool sameAsModel() const;

    QPointer<const QComboBox> like_;
};
