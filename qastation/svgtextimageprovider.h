// Draws an SVG document given as text in the image URL ("image://svgtext/<percent-encoded
// document>"). The gauges build their documents as text; a data: URL would start the
// network access manager and its bearer plugins at every start just to read them.
#pragma once

#include <QQuickImageProvider>

class SvgTextImageProvider : public QQuickImageProvider
{
public:
    SvgTextImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
