#pragma once

#include <QImage>
#include <QWidget>

class QSvgRenderer;

// A picture component: the window's own drawing (an SVG resource) unless a picture file the platform can
// read replaces it. Either is scaled to the component's size, keeping its proportions, and centred.
class PictureBox : public QWidget {
public:
    PictureBox(const QString& builtInResource, QWidget* parent = nullptr);

    // Loads a picture file in place of the current picture. A missing file, or one in a format this platform
    // cannot draw (a Windows metafile, say), leaves the picture as it is and returns false.
    bool loadPictureFile(const QString& fileName);
    // True while the built-in drawing is shown.
    bool showsBuiltIn() const { return picture_.isNull(); }

    QSize sizeHint() const override;
    // The picture shrinks to the room it gets (drawn whole, keeping its proportions): it never makes its page
    // taller than the page area, which would scroll.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* drawing_ = nullptr;
    QImage picture_;
};
