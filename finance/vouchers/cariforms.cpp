#include "finance/vouchers/cariforms.h"

#include "finance/portfolio/belgetipi.h"
#include "finance/portfolio/portfoydurum.h"
#include "finance/vouchers/finanskinds.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"

#include <functional>

namespace zd {

namespace {

// Buyers and sellers for a collection; buyers for the other vouchers.
const char kGirisFilter[] = " FIRMATIPI IN(2,1) ";
const char kCikisFilter[] = " FIRMATIPI IN(2,0) ";

template <class Form>
bool EditVoucher(int id, const TSelectCari& cari)
{
    Form form(MainForm());
    form.SetIslemCari(cari);
    form.SetIslemBelge(id);
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace

void TfinansBaseForm::BindKind(TFinansType kind, const QString& caption, const char* cariFilter)
{
    const TFinansTypeTraits& traits = FinansTypeTraits(kind);
    FFinansType = kind;
    FModulID = traits.modulNo;
    FMainTableName = QLatin1String(traits.headerTable);
    FDetayTableName = QLatin1String(traits.lineTable);
    FCariFilter = QLatin1String(cariFilter);
    setWindowTitle(caption);
}

bool TfinansBaseForm::ChooseLine(int evrakTipi, const QList<std::function<void()>>& adders)
{
    const int chosen = ChooseEvrakTipi(TEvrakTipi(evrakTipi));
    if (chosen < 0 || chosen >= adders.size())
        return false;
    adders[chosen]();
    return true;
}

// --- collection ------------------------------------------------------------------------------

TcariGirisForm::TcariGirisForm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariGiris, QStringLiteral("Cari Giriş Bordrosu"), kGirisFilter);
}

int TcariGirisForm::GetModulNo() { return FModulID; }

bool TcariGirisForm::AddFinansLine()
{
    return ChooseLine(etGiris, {[this] { AddCashLine(); }, [this] { AddCheque(); }, [this] { AddBond(); },
                                [this] { AddCard(); }, [this] { AddReceiptLine(); }, [this] { AddInstalmentLine(); }});
}

void TcariGirisForm::SaveLineDocuments()
{
    WriteDocumentTable(QStringLiteral("TBLCEKGIRIS"), CeklerTableName());
    WriteDocumentTable(QStringLiteral("TBLSENETGIRIS"), SenetlerTableName());
    WriteDocumentTable(QStringLiteral("TBLVISAGIRIS"), VisalarTableName());
}

void TcariGirisForm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TcariGirisForm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- payment ---------------------------------------------------------------------------------

TcariCikisForm::TcariCikisForm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariCikis, QStringLiteral("Cari Çıkış Bordrosu"), kCikisFilter);
}

int TcariCikisForm::GetModulNo() { return FModulID; }

bool TcariCikisForm::AddFinansLine()
{
    return ChooseLine(etCikis, {[this] { AddCashLine(); }, [this] { SelectPortfolioCheque(); },
                                [this] { AddOwnCheque(); }, [this] { SelectPortfolioBond(); }, [this] { AddOwnBond(); },
                                [this] { AddOwnCard(); }, [this] { AddReceiptLine(); }});
}

void TcariCikisForm::SaveLineDocuments()
{
    WriteDocumentTable(QStringLiteral("TBLSAHSICEK"), CeklerTableName());
    WriteDocumentTable(QStringLiteral("TBLSAHSISENET"), SenetlerTableName());
    WriteDocumentTable(QStringLiteral("TBLSAHSIVISA"), VisalarTableName());
    TPortfoyDurumlari plan;
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psCiro);
    ApplyStates(plan);
    // The own documents' lines point at the rows just stored for them.
    const QString belge = QString::number(FIslemNo);
    for (const auto& [islem, table] : {std::pair{flSahsiCek, "TBLSAHSICEK"}, std::pair{flSahsiSenet, "TBLSAHSISENET"},
                                       std::pair{flSahsiVisa, "TBLSAHSIVISA"}})
        Run(QStringLiteral("UPDATE ") + DetayTableName() + QStringLiteral(" SET EVRAKID = (Select S.ID From ") +
            QLatin1String(table) + QStringLiteral(" S Where S.BASLIKID = ") + belge + QStringLiteral(" AND S.PORTFOYNO = ") +
            DetayTableName() + QStringLiteral(".PORTFOYNO AND S.SIRANO = ") + DetayTableName() +
            QStringLiteral(".SIRANO) WHERE ISLEM = ") + QString::number(islem) + QStringLiteral(" AND EDITSTATUS <> 3"));
}

void TcariCikisForm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TcariCikisForm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- return of received documents ------------------------------------------------------------

TtahsilatIadeFrm::TtahsilatIadeFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariGirisIade, QStringLiteral("Cari Giriş İade Bordrosu"), kCikisFilter);
}

int TtahsilatIadeFrm::GetModulNo() { return FModulID; }

bool TtahsilatIadeFrm::AddFinansLine()
{
    return ChooseLine(etGirisIade, {[this] { SelectPortfolioCheque(); }, [this] { SelectPortfolioBond(); }});
}

void TtahsilatIadeFrm::SaveLineDocuments()
{
    TPortfoyDurumlari plan;
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psIadeEdildi);
    ApplyStates(plan);
}

void TtahsilatIadeFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TtahsilatIadeFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- return of issued documents --------------------------------------------------------------

TodemeIadeFrm::TodemeIadeFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariCikisIade, QStringLiteral("Cari Çıkış İade Bordrosu"), kCikisFilter);
}

int TodemeIadeFrm::GetModulNo() { return FModulID; }

bool TodemeIadeFrm::AddFinansLine()
{
    return ChooseLine(etCikisIade, {[this] { SelectPortfolioCheque(); }, [this] { SelectOwnDocument(flSahsiCek); },
                                    [this] { SelectPortfolioBond(); }, [this] { SelectOwnDocument(flSahsiSenet); }});
}

void TodemeIadeFrm::SaveLineDocuments()
{
    TPortfoyDurumlari plan;
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psPortfoyde);
    SetIssuedStatus(plan, true, psPortfoyde);
    SetIssuedStatus(plan, false, psIadeEdildi);
    ApplyStates(plan);
}

void TodemeIadeFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TodemeIadeFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- launchers -------------------------------------------------------------------------------

bool EditCariGiris(int id, const TSelectCari& cari) { return EditVoucher<TcariGirisForm>(id, cari); }
bool EditCariCikis(int id, const TSelectCari& cari) { return EditVoucher<TcariCikisForm>(id, cari); }
bool EditTahsilatIade(int id, const TSelectCari& cari) { return EditVoucher<TtahsilatIadeFrm>(id, cari); }
bool EditOdemeIade(int id, const TSelectCari& cari) { return EditVoucher<TodemeIadeFrm>(id, cari); }

}  // namespace zd
