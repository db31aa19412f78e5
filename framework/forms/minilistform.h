#pragma once

#include "framework/forms/listbaseform.h"

class QPushButton;
class QToolBar;

namespace zd {

// A column of a list's grid: its field, its caption (UTF-8) and its width.
struct TListColumn {
    const char* field;
    const char* caption;
    int width;
};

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
    // The grid's columns from the table, the date fields shown as "dd.mm.yyyy" and the
    // TUTARI amount right-aligned as "#,#0.#0"; LayoutChanged is left to the caller.
    void AddMovementColumns(const QList<TListColumn>& columns,
                            const QStringList& dateFields = {QStringLiteral("TARIH")});
    // The sum of TUTARI in the footer as "#,#0.#0" and in each group as groupFormat.
    void ShowAmountTotal(const QString& groupFormat);

    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int FOkButtonImageIndex = 10;
};

}  // namespace zd
