#!/bin/sh
# Renders every print template with scripts/render-label against a simulated printer and
# checks the pictures: size in dots, a white outer margin, and the darkness label's bar
# code read by zbarimg.
set -u
out=$TMPDIR/labels
mkdir -p "$out"
status=0
check() {
    name=$1 size=$2
    if ! QA_BUILD=$QA_BUILD_DIR QL_MODEL=ZepraMax "$QA_SOURCE_DIR/scripts/render-label" --no-build "$name" "$out/$name.png"; then
        echo "FAIL: $name: render-label failed"; status=1; return
    fi
    actual=$(identify -format '%wx%h' "$out/$name.png")
    if [ "$actual" != "$size" ]; then
        echo "FAIL: $name is $actual, not $size"; status=1
    fi
    # Each label's outermost two dots are its margin or its white background: paper,
    # never a frame the printer would not print. Paint the inside white and look for
    # anything darker than white.
    w=${size%x*} h=${size#*x}
    darkest=$(convert "$out/$name.png" -fill white -draw "rectangle 2,2 $((w - 3)),$((h - 3))" \
        -colorspace Gray -format '%[fx:minima]' info:)
    if [ "$darkest" != 1 ]; then
        echo "FAIL: $name has a dark frame in its outer two dots (darkest $darkest)"; status=1
    fi
}
check PrintTemplateContinuous 3600x2400
check PrintTemplate 12000x2400
check PrintTemplateBlackMark 3600x2400
check PrintTemplateNotched 3600x2400
check PrintTemplateEthernet 600x2400

decoded=$(zbarimg --quiet --raw "$out/PrintTemplate.png" 2>/dev/null)
symbology=$(zbarimg --quiet "$out/PrintTemplate.png" 2>/dev/null)
if [ "$decoded" != 12345 ] || [ "$symbology" != CODE-39:12345 ]; then
    echo "FAIL: the darkness label's bar code reads \"$symbology\", not CODE-39:12345"; status=1
fi
# The other labels carry no bar code.
if zbarimg --quiet "$out/PrintTemplateContinuous.png" >/dev/null 2>&1; then
    echo "FAIL: a bar code was found on the continuous label"; status=1
fi
[ $status = 0 ] && echo "PASS: five labels rendered on white margins; the darkness bar code reads 12345"
exit $status
