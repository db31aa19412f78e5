#pragma once

#include "framework/forms/baseeditdialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace zd {

// A card editor: the card's header part above its tabs, the tabs ending with the card's
// user fields, user table and attached documents.
class TcardEditDialog : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TcardEditDialog(QWidget* parent = nullptr);

    void ArrangeButtons() override;
    // The card opens its look-up lists itself while it loads.
    void OpenQueries() override {}

    QTabWidget* pages;
    TcxVerticalGrid* userFieldGrid = nullptr;
    TcxGrid* userTableGrid = nullptr;
    TcxGrid* belgeGrid = nullptr;

protected:
    // Called from the derived constructor: the "headerPanel" that BuildHeader fills above the
    // tabs that BuildPages fills, the record pages after them.
    void BuildCard();
    virtual void BuildHeader(QWidget* parent) = 0;
    virtual void BuildPages() = 0;

    // "Grup Bilgisi Al" beside the save buttons, left of "Kaydet ve Yeni".
    QPushButton* AddGrupBilgisiButton();

    // The numbering's next code of the module over table.column as plain text
    // ('B0000001' gives B0000001).
    QString NextCardCode(int module, const QString& table, const QString& column);

private:
    QPushButton* FGrupBilgisiBtn = nullptr;
};

// The combo's items replaced; the text typed in it stays.
void FillItems(QComboBox& box, const QStringList& items);

}  // namespace zd
