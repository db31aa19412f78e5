/*
 * Provides the frame that card editors share: a header panel above a set of tabs, a place for one
 * extra button, and card codes taken from the numbering. The derived class supplies header and
 * tabs through two virtual methods.
 */
#include "masterdata/sqlbase/cardeditdialog.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/numbering.h"
#include "masterdata/sqlbase/cardpages.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace zd {

namespace {

// A literal of the numbering ('B0000001') as the text it stands for.
QString Unquoted(const QString& literal)
{
    // The length test keeps a lone quote from counting as both ends. 'A''1' becomes A'1; unquoted
    // text passes unchanged.
    if (literal.size() < 2 || !literal.startsWith(u'\'') || !literal.endsWith(u'\''))
        return literal;
    return literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

}  // namespace

TcardEditDialog::TcardEditDialog(QWidget* parent) : TbaseEditDialog(parent), pages(new QTabWidget(ClientArea()))
{
    pages->setObjectName(QStringLiteral("pages"));
}

// Can't move into this class's constructor, where the two build methods are still pure virtual.
void TcardEditDialog::BuildCard()
{
    auto* layout = new QVBoxLayout(ClientArea());
    auto* header = new QWidget(ClientArea());
    header->setObjectName(QStringLiteral("headerPanel"));
    BuildHeader(header);
    layout->addWidget(header);
    BuildPages();
    const RecordPageGrids record = AddRecordPages(pages);
    userFieldGrid = record.userFields;
    userTableGrid = record.userTable;
    belgeGrid = record.attachments;
    layout->addWidget(pages, 1);
    SetRecordPages(userFieldGrid, userTableGrid, belgeGrid);
}

void TcardEditDialog::ArrangeButtons()
{
    TbaseEditDialog::ArrangeButtons();
    // Placed relative to saveAndNewBtn, so the base arranges its buttons first.
    if (FGrupBilgisiBtn)
        FGrupBilgisiBtn->move(saveAndNewBtn->x() - FGrupBilgisiBtn->width() - 6, FButtonsTop);
}

QPushButton* TcardEditDialog::AddGrupBilgisiButton()
{
    FGrupBilgisiBtn = new QPushButton(QStringLiteral("&Grup Bilgisi Al"), myPanel);
    FGrupBilgisiBtn->setObjectName(QStringLiteral("grupBilgisiBtn"));
    // Keeps Enter from pressing this button.
    FGrupBilgisiBtn->setAutoDefault(false);
    FGrupBilgisiBtn->resize(120, okButton->height());
    return FGrupBilgisiBtn;
}

QString TcardEditDialog::NextCardCode(int module, const QString& table, const QString& column)
{
    return Unquoted(TNumbering(*GetDataMod(), *Table()).GetNextBelgeNo(module, table, column));
}

void FillItems(QComboBox& box, const QStringList& items)
{
    // Refilling would otherwise signal text changes nobody typed. Adding items to an emptied box
    // selects the first one, so the old text is put back afterwards.
    const QSignalBlocker blocker(&box);
    const QString text = box.currentText();
    box.clear();
    box.addItems(items);
    box.setEditText(text);
}

}  // namespace zd
