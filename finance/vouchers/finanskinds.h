#pragma once

#include "framework/commands/stdconst.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zd {

class TBaseTable;

// Line kind (ISLEM) of a voucher line.
enum FinanceLineKind {
    flNakit, flCek, flSenet, flVisa, flSahsiCek, flSahsiSenet, flSahsiVisa, flDekont, flTaksit, flCiroCek, flCiroSenet
};

// Portfolio state (STATUS) of a cheque or bond, and of the line that carries it.
enum PortfolioStatus { psPortfoyde, psOdendi, psKismenOdendi, psCiro, psIadeEdildi, psTeminat, psZimmet, psTakas };

// The line's IZAHAT: "NAKİT" ... "CİRO SENET", "BİLİNMİYOR" for any other kind.
QString FinanceLineCaption(int islem);
// The notice of a line whose document has moved on; empty for 0 and outside 1-7.
QString PortfolioStatusNotice(int status);

// Whole days from the voucher date to the due date, the day part of a time counted as a
// fraction and cut off; raised to 1 when asked.
int WholeDays(const QDateTime& from, const QDateTime& to, bool atLeastOne);

// What the lines grid allows on the focused line of a voucher.
struct TFinansLineRules {
    bool deleteEnabled = true;
    bool detailEnabled = false;
    bool panelVisible = false;
    QString notice;  // empty: the panel keeps the text it had
    bool vadeEditable = true, vadeFocusable = true;
    bool pbEditable = true, pbFocusable = true;
    bool tutarEditable = true, tutarFocusable = true;
    bool kurEditable = true;
};
TFinansLineRules FinansLineRules(TFinansType kind, bool hasRows, int islem, int status, int dovizId);

// The highest portfolio number of the voucher's line table: "B" and digits, the digits read
// as a number; a number typed otherwise is left out so that it never fails the read.
QString LastPortfoyNoSQL(const TBaseTable& builder, const QString& lineTable);

// "B" and the counter padded to 8 digits; a longer counter is written as it is.
QString PortfolioNoText(int counter);

// The state a voucher kind gives a picked document (and its line); -1 for none.
int PickedLineStatus(TFinansType kind);
// The states in which an own document may be picked by the voucher kind.
QList<int> OwnDocumentStates(TFinansType kind);
// The states in which a received cheque or bond may be picked by the voucher kind.
QList<int> PortfolioDocumentStates(TFinansType kind);

// How a voucher kind moves its account: -1 the account is credited (collection, return of
// issued documents), +1 debited (payment, return of received documents), 0 not at all.
int FinansBakiyeSign(TFinansType kind);
// KAPATBELGETIPI of the voucher kind in an invoice closing; -1 when it pays none.
int ClosingDocumentKind(TFinansType kind);

// One line of the average due date: its due date and its local amount.
struct TDueLine {
    QDateTime vade;
    double tlTutari = 0;
};
struct TAverageDue {
    double total = 0;   // sum of the local amounts
    int days = 1;       // ORTALAMAGUN's number
    QDateTime vade;     // ORTALAMAVADE; today when there is no amount
};
// The amount-weighted mean of the days to each due date, each at least 1.
TAverageDue AverageDue(const QDateTime& tarih, const QList<TDueLine>& lines);

// The due date of a card payment paid in equal monthly instalments from the transaction
// date: the voucher date plus the mean of 1 + the days to each instalment (each at least 1).
// Fewer than one instalment counts as one; the amount does not matter, 0 included.
QDateTime CardDueDate(const QDateTime& tarih, int instalments, const QDateTime& islemTarihi);

}  // namespace zd
