/*
 * Drives the listing, text lookup and creation of the period views from one ordered table that
 * pairs a view's name with the function building its SQL. Creation goes through MakeView, which
 * looks the text up again by name, so a view must be in the table before it can be made. Table
 * order is creation order: a view has to stand below the views it reads.
 */
#include "schema/views/periodviews.h"

#include <stdexcept>

namespace zd {

namespace {

using TViewTextFunction = QString (*)(const TBaseTable&);

struct TPeriodView {
    const char* name;
    TViewTextFunction text;
};

// STOKDURUMU reads STOKHAREKET and DEPOSTOKDURUMU reads STOKDURUMU.
const TPeriodView kPeriodViews[] = {
    {"STOKHAREKET", STOKHAREKETViewText},
    {"STOKDURUMU", STOKDURUMUViewText},
    {"BANKAHAREKET", BANKAHAREKETViewText},
    {"URETIMGIRISCIKIS", URETIMGIRISCIKISViewText},
    {"DEPOSTOKDURUMU", DEPOSTOKDURUMUViewText},
    {"TUMEVRAKLAR", TUMEVRAKLARViewText},
    {"KASAHAREKET", KASAHAREKETViewText},
    {"CARIDOKUM", CARIDOKUMViewText},
    {"CIHAZBAKIMVIEW", CIHAZBAKIMVIEWViewText},
    {"ZIMMET", ZIMMETViewText},
    {"URETIMBEKLEYENSIPARIS", URETIMBEKLEYENSIPARISViewText},
    {"URETIMDEPODURUMU", URETIMDEPODURUMUViewText},
    {"DEPOIPLIKHAREKET", DEPOIPLIKHAREKETViewText},
    {"FINANSMANHAREKET", FINANSMANHAREKETViewText},
};

void MakeView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder, const QString& viewName)
{
    db.DoMessage(viewName + QStringLiteral(" Viewi Oluşturuluyor..."));
    // The text is built before RecreateView is entered, so an unknown name throws after the
    // message is sent but before the view is touched.
    RecreateView(conn, viewName, PeriodViewText(viewName, builder));
}

} // namespace

QStringList PeriodViewNames()
{
    QStringList names;
    for (const TPeriodView& view : kPeriodViews)
        names << QLatin1String(view.name);
    return names;
}

// Linear search with a case-sensitive match: "STOKDURUMU" is found, "stokdurumu" throws.
QString PeriodViewText(const QString& viewName, const TBaseTable& d)
{
    for (const TPeriodView& view : kPeriodViews) {
        if (viewName == QLatin1String(view.name))
            return view.text(d);
    }
    throw std::invalid_argument("unknown view: " + viewName.toStdString());
}

// V serves as both identifier and string: STOKDURUMU defines CreateSTOKDURUMUView and passes
// "STOKDURUMU". A name absent from kPeriodViews still compiles and throws only when called.
#define ZD_CREATE_VIEW(V)                                                                            \
    void Create##V##View(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder) \
    {                                                                                                \
        MakeView(db, conn, builder, QStringLiteral(#V));                                             \
    }

ZD_CREATE_VIEW(STOKHAREKET)
ZD_CREATE_VIEW(STOKDURUMU)
ZD_CREATE_VIEW(BANKAHAREKET)
ZD_CREATE_VIEW(URETIMGIRISCIKIS)
ZD_CREATE_VIEW(DEPOSTOKDURUMU)
ZD_CREATE_VIEW(TUMEVRAKLAR)
ZD_CREATE_VIEW(KASAHAREKET)
ZD_CREATE_VIEW(CARIDOKUM)
ZD_CREATE_VIEW(CIHAZBAKIMVIEW)
ZD_CREATE_VIEW(ZIMMET)
ZD_CREATE_VIEW(URETIMBEKLEYENSIPARIS)
ZD_CREATE_VIEW(URETIMDEPODURUMU)
ZD_CREATE_VIEW(DEPOIPLIKHAREKET)
ZD_CREATE_VIEW(FINANSMANHAREKET)

#undef ZD_CREATE_VIEW

void CreateView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder)
{
    // An exception from one view ends the loop, leaving the later ones unattempted.
    for (const TPeriodView& view : kPeriodViews)
        MakeView(db, conn, builder, QLatin1String(view.name));
}

} // namespace zd
