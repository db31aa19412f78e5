/*
 * Base for count dialogs that work on a temporary table living as long as the dialog. The
 * constructor creates the table with the caller's SQL and prepares sayimQ on it without opening
 * it. Derived dialogs change the table through RunStep, which reads the rows again afterwards, and
 * the destructor closes the query and drops the table.
 */
#include "admin/counts/countdialog.h"

#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "platform/db/connection.h"
#include "platform/text/clock.h"
#include "platform/ui/buttonedit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <exception>

namespace zd {

TcountDialog::TcountDialog(QWidget* parent, const QString& tableName,
                           const std::function<QString(const TBaseTable&, const TCountTable&)>& createText,
                           const std::function<QString(const TCountTable&)>& selectText)
    : TperiodGridDialog(parent),
      fName(Named(new TcxButtonEdit(ClientArea()), "fName")),
      trhEdit(Named(new QDateEdit(ClientArea()), "trhEdit")),
      saatEdit(Named(new QTimeEdit(ClientArea()), "saatEdit")),
      sayimQ(nullptr, this)
{
    okButton->setText(QStringLiteral("Kaydet"));
    fName->setReadOnly(true);
    trhEdit->setCalendarPopup(true);
    trhEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    trhEdit->setDate(Clock::Today());
    saatEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    saatEdit->setTime(Clock::Now().time());
    FCountTable = CountTable(*Table(), GetTempTableName(tableName));
    Table()->SetTempTable(false);
    // The caller's SQL text needs both tables' descriptions, so FCountTable has to be filled
    // before this point.
    Conn().Execute(createText(*Table(), FCountTable));
    sayimQ.SetConnection(&Conn());
    sayimQ.SetSQLText(selectText(FCountTable));
}

TcountDialog::~TcountDialog()
{
    // The query reads the table dropped below, so it is closed first.
    sayimQ.Close();
    try {
        // Without a data module there is no connection to use, and the drop is skipped.
        if (GetDataMod())
            Conn().Execute(CountDropText(*Table(), FCountTable));
    } catch (const std::exception&) {
        // The table goes with the connection; the failure is in the log.
    }
}

QDateTime TcountDialog::Moment() const
{
    return QDateTime(trhEdit->date(), saatEdit->time());
}

void TcountDialog::LayOutFields(const QList<std::pair<const char*, QWidget*>>& fields, const QList<QWidget*>& lastRow)
{
    auto* top = new QGridLayout;
    int i = 0;
    for (const auto& [caption, editor] : fields) {
        // Two fields share a row, each a label and an editor. For i = 2 the label goes to row 1,
        // column 0 and the editor to column 1.
        top->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()), i / 2, (i % 2) * 2);
        top->addWidget(editor, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Rounds up to the first free row: three fields fill rows 0 and 1, and (3 + 1) / 2 gives 2.
    const int row = (i + 1) / 2;
    for (int c = 0; c < lastRow.size(); ++c)
        top->addWidget(lastRow[c], row, c * 2 + 1);
    top->setColumnStretch(1, 1);
    ClientLayout()->insertLayout(0, top);
}

void TcountDialog::Reopen()
{
    sayimQ.Close();
    sayimQ.Open();
}

void TcountDialog::RunStep(const QString& failedRemark, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        ShowErrorBox(failedRemark, QString::fromUtf8(error.what()));
    }
    // Runs after a failed step too, so the grid shows what the table really holds. An error raised
    // here goes on to the caller.
    Reopen();
}

}  // namespace zd
