/*
 * Turns a type name and a text into bars and captions with the zint library. EncodeBarcode looks
 * the name up in kTypes, lets zint encode and lay out the symbol, and copies the resulting shapes
 * into a BarcodeSymbol. Failures come back as a symbol with an error text, so the returned pointer
 * is never null.
 */
#include "platform/report/barcode.h"

#include <zint.h>

namespace zd {

namespace {

struct TypeName {
    const char* name;
    int symbology;
};

// EAN8 and EAN13 share one symbology; the number of digits decides which of them is drawn.
constexpr TypeName kTypes[] = {
    {"EAN8", BARCODE_EANX},        {"EAN13", BARCODE_EANX},     {"UPCA", BARCODE_UPCA},
    {"UPCE", BARCODE_UPCE},        {"Code128", BARCODE_CODE128}, {"Code39", BARCODE_CODE39},
    {"Code93", BARCODE_CODE93},    {"Codabar", BARCODE_CODABAR}, {"ITF14", BARCODE_ITF14},
    {"Interleaved2of5", BARCODE_C25INTER}, {"GS1128", BARCODE_GS1_128}, {"QR", BARCODE_QRCODE},
    {"DataMatrix", BARCODE_DATAMATRIX}, {"PDF417", BARCODE_PDF417},
};

// Names match without case, and 0 means an unknown type. For EAN, 12 digits get their check digit
// added, while 13 have it verified.
int SymbologyOf(const QString& typeName, const QString& data)
{
    for (const TypeName& t : kTypes) {
        if (typeName.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0)
            continue;
        // A full EAN code carries its check digit; zint then checks it instead of adding one.
        if (t.symbology == BARCODE_EANX && (data.size() == 8 || data.size() == 13))
            return BARCODE_EANX_CHK;
        return t.symbology;
    }
    return 0;
}

} // namespace

QStringList BarcodeTypeNames()
{
    QStringList names;
    for (const TypeName& t : kTypes)
        names << QLatin1String(t.name);
    return names;
}

std::shared_ptr<const BarcodeSymbol> EncodeBarcode(const QString& typeName, const QString& data, bool showText)
{
    auto result = std::make_shared<BarcodeSymbol>();
    // Trimmed as the encoded bytes are, so a stray space cannot turn 7 digits into a seeming 8.
    const int symbology = SymbologyOf(typeName, data.trimmed());
    if (symbology == 0) {
        result->error = QStringLiteral("Bilinmeyen barkod türü: %1").arg(typeName);
        return result;
    }
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->show_hrt = showText ? 1 : 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.trimmed().toUtf8();
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are success or warnings, so a symbol with a warning is still drawn.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol, 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        result->error = QString::fromUtf8(symbol->errtxt);
    } else {
        result->width = symbol->vector->width;
        result->height = symbol->vector->height;
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            result->bars.emplace_back(r->x, r->y, r->width, r->height);
        // The text is taken with its given length, in UTF-8.
        for (const zint_vector_string* s = symbol->vector->strings; s; s = s->next)
            result->captions.push_back({s->x, s->y, s->fsize,
                                        QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length)});
    }
    // The vector lists belong to the symbol, so it is deleted only after they have been copied,
    // and on the error path too.
    ZBarcode_Delete(symbol);
    return result;
}

} // namespace zd
