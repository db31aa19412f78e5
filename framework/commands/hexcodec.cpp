#include "framework/commands/stdconst.h"

#include "platform/text/codepage.h"

namespace zd {

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

}  // namespace

// One byte per character keeps values without Turkish letters exactly as older
// versions wrote them, and lets ş, ğ, ı ... survive the round trip.
QString EncodeHexText(const QString& text)
{
    return QString::fromLatin1(EncodeText(text, CodePage::Cp1254).toHex().toUpper());
}

QString DecodeHexText(const QString& hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const QString group = hex.mid(i, 2);
        int value = 0;
        for (QChar c : group) {
            const int digit = HexDigit(c);
            if (digit < 0)
                throw EConvertError(QStringLiteral("'%1' geçerli bir onaltılık sayı değil").arg(group));
            value = value * 16 + digit;
        }
        bytes.append(char(value));
    }
    return DecodeText(bytes, CodePage::Cp1254);
}

}  // namespace zd
