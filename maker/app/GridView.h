#pragma once

#include "maker/CrosswordDraft.h"

#include <QWidget>

namespace maker {

// The laid-out grid as the trainer shows it: white lettered squares with their numbers on a
// plain background; the letters as well, for the teacher to check.
class TGridView : public QWidget {
    Q_OBJECT

  public:
    explicit TGridView(QWidget* parent = nullptr);

    void SetDraft(const TCrosswordDraft* draft);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TCrosswordDraft* draft_ = nullptr;
};

} // namespace maker
