/*
 * Draws the built-in SVG until a picture file is loaded, then the file's image; sizeHint follows
 * whichever is shown, and painting scales it to fit and centres it across.
 */
#include "window/PictureBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(const QString& builtInResource, QWidget* parent)
    : QWidget(parent), drawing_(new QSvgRenderer(builtInResource, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A directory or missing path is rejected before reading; the format comes from the bytes, not the
// suffix, and a failed read leaves picture_ as it was.
bool PictureBox::loadPictureFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) return false;
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return false;
    picture_ = std::move(image);
    // The size hint now follows the new picture, so the layout is told to ask again.
    updateGeometry();
    update();
    return true;
}

QSize PictureBox::sizeHint() const {
    return showsBuiltIn() ? drawing_->defaultSize() : picture_.size();
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QSize natural = sizeHint();
    // An empty natural size (no drawing, no picture) paints nothing.
    if (natural.isEmpty()) return;
    // Centred across, from the top down: the page's title sits right above.
    QRect target(QPoint(), natural.scaled(size(), Qt::KeepAspectRatio));
    target.moveLeft((width() - target.width()) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (showsBuiltIn())
        drawing_->render(&painter, QRectF(target));
    else
        painter.drawImage(target, picture_);
}
