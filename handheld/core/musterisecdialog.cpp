/*
 * Lets the user pick one customer from a combo box and gives back the DBIND. The mode narrows the
 * list through Condition, and Fill loads it when the dialog is initialised. "Seç" runs the
 * customer search and moves the combo to the customer found, so both ways end in the combo's
 * current entry, which accept() reads.
 */
#include "handheld/core/musterisecdialog.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/musteribuldialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Starts with a space because it is put straight after the table name; other modes list every
// customer.
QString Condition(int mode)
{
    switch (mode) {
    case CMusteriSecDialog::kModeZimmet:
        return QStringLiteral(" Where DBIND In (Select FIRMAIND From ZIMMET)");
    case CMusteriSecDialog::kModeCariHareket:
        return QStringLiteral(" Where DBIND In (Select FirmaNo From CariHareket)");
    default:
        return QString();
    }
}

struct Entry {
    QString unvan;
    QString firmaKodu;
    QString dbind;
};

} // namespace

CMusteriSecDialog::CMusteriSecDialog(int mode, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteriyi Seçin"), parent)
    , m_mode(mode)
    , m_musteri(AddControl(kIdMusteri, new QComboBox(this)))
{
    m_musteri->setEditable(false);
    m_musteri->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_musteri->setMinimumContentsLength(10);
    auto* sec = AddControl(kIdSec, new QPushButton(QStringLiteral("Seç"), this));
    // Narrower than the style's least push-button width, so that long titles keep their room.
    sec->setFixedWidth(sec->fontMetrics().horizontalAdvance(sec->text()) + 16);
    connect(sec, &QPushButton::clicked, this, &CMusteriSecDialog::Sec);

    auto* line = new QHBoxLayout;
    line->addWidget(m_musteri, 1);
    line->addWidget(sec);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(new QLabel(QStringLiteral("Müşteri Ünvanı"), this));
    layout->addLayout(line);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CMusteriSecDialog::OnInitDialog()
{
    Fill();
}

// One entry per customer, carrying its DBIND: a title that several customers share is told
// apart by the firm code.
void CMusteriSecDialog::Fill()
{
    m_musteri->clear();
    QList<Entry> entries;
    // Counts how many customers have each title. It must be complete before the first entry is
    // added, or the first of two equal titles would go without its code: "ABC" under codes 01 and
    // 02 shows as "ABC (01)" and "ABC (02)".
    QHash<QString, int> titles;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Unvani, FirmaKodu, DBIND From TumMusteriler%1 Order By Unvani, ID").arg(Condition(m_mode)));
    for (; !query.Eof(); query.NextRow()) {
        entries.append({query.GetText(0), query.GetText(1), query.GetText(2)});
        ++titles[entries.last().unvan];
    }
    for (const Entry& entry : entries) {
        const QString text = titles.value(entry.unvan) > 1
            ? QStringLiteral("%1 (%2)").arg(entry.unvan, entry.firmaKodu)
            : entry.unvan;
        m_musteri->addItem(text, entry.dbind);
    }
    // -1 leaves an empty list without a current entry.
    m_musteri->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void CMusteriSecDialog::Sec()
{
    const CMusteriSecimi secim = RunMusteriBul(CMusteriBulDialog::kZimmetTipi, this);
    // A cancelled search keeps the current entry.
    if (!secim.IsChosen())
        return;
    // A customer that is not in this mode's list gives -1, which clears the selection.
    m_musteri->setCurrentIndex(m_musteri->findData(secim.dbind));
}

void CMusteriSecDialog::accept()
{
    // Stays empty when nothing is selected, yet the dialog still closes as accepted.
    m_sonuc = m_musteri->currentIndex() >= 0 ? m_musteri->currentData().toString() : QString();
    CHandheldDialog::accept();
}

// On cancel dbind is left untouched. True means only that the dialog was confirmed, so dbind can
// still be empty and the caller has to check it.
bool RunMusteriSec(int mode, QString& dbind, QWidget* parent)
{
    CMusteriSecDialog dialog(mode, parent);
    if (RunHandheldDialog(dialog) != QDialog::Accepted)
        return false;
    dbind = dialog.Sonuc();
    return true;
}

} // namespace zd
