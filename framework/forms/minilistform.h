#pragma once

#include "framework/forms/listbaseform.h"

class QPushButton;
class QToolBar;

namespace zd {

// The plain list: one read-only grid with incremental search, a bar of large buttons for
// the record commands and the user table, and "Kapat" at the bottom. A double click or
// Enter on a row edits it.
class TbaseMiniListForm : public TlistBaseForm {
    Q_OBJECT
public:
    explicit TbaseMiniListForm(QWidget* parent = nullptr);

    TcxGrid* miniGrid = nullptr;
    QToolBar* mainBCommands;
    QPushButton* okButton;
    QAction* cmdEkTablo;
    QToolButton* raporButton;
    QToolButton* sablonButton;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int FOkButtonImageIndex = 10;
};

}  // namespace zd
