// Renders the document text of an "image://svgtext/" URL at the requested size.
#include "svgtextimageprovider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include <climits>

SvgTextImageProvider::SvgTextImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
{
}

QImage SvgTextImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The engine hands over the URL's path half-decoded: delimiters such as '#' and '%'
    // stay escaped.
    QSvgRenderer renderer(QUrl::fromPercentEncoding(id.toUtf8()).toUtf8());
    if (!renderer.isValid())
        return QImage();
    QSize target = renderer.defaultSize();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = requestedSize;
    else if (requestedSize.width() > 0)
        target.scale(requestedSize.width(), INT_MAX, Qt::KeepAspectRatio);
    else if (requestedSize.height() > 0)
        target.scale(INT_MAX, requestedSize.height(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return QImage();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (size)
        *size = target;
    return image;
}
