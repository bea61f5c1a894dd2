#!/bin/sh
# Writes the man page of qrxctl from its own help texts (the general one and each command's), so that the
# page says what `qrxctl --help` says, for every command it lists.
#   qrxctl-man.sh QRXCTL VERSION OUT      writes OUT (troff) and OUT.gz
set -eu
qrxctl="$1"
version="$2"
out="$3"

# Help text as troff lines in no-fill mode: backslashes and minus signs escaped, a leading dot or quote
# kept from being read as a request.
troff() {
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

help="$("$qrxctl" --help)"
commands="$(printf '%s\n' "$help" | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')"
date="$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y-%m-%d)"

{
    printf '.TH QRXCTL 1 "%s" "qrxconf %s" "User Commands"\n' "$date" "$version"
    printf '.SH NAME\nqrxctl \\- command\\-line companion of the qrxconf configurator for the QRX417 controller\n'
    printf '.SH SYNOPSIS\n.B qrxctl\n[\\fB\\-\\-port\\fR \\fINAME\\fR] \\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n'
    printf '.SH DESCRIPTION\n'
    printf 'qrxctl lists serial ports, checks a port from end to end, and talks to a QRX417 controller on the\n'
    printf 'same core as the qrxconf window. What follows is its own help text.\n'
    printf '.PP\n.nf\n'
    printf '%s\n' "$help" | troff
    printf '.fi\n.SH COMMANDS\n'
    for command in $commands; do
        text="$("$qrxctl" "$command" --help 2>/dev/null)" || continue
        printf '.SS %s\n.nf\n' "$(printf '%s' "$command" | troff)"
        printf '%s\n' "$text" | troff
        printf '.fi\n'
    done
    printf '.SH SEE ALSO\n\\fBqrxconf\\fR, the configurator window; \\fBqrx\\-sim \\-\\-help\\fR, the simulated controller.\n'
} >"$out.tmp"
mv "$out.tmp" "$out"
gzip -9n -c "$out" >"$out.gz"
