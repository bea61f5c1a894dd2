#!/bin/sh
# Writes the man page of one program from its own help text (`PROGRAM --help`) and a page outline,
# packaging/man/NAME.in, so that the page says what the help says. The outline is troff text, where
#   [TITLE]              starts the section TITLE
#   @name SUMMARY        is the NAME section: "NAME \- SUMMARY"
#   @usage               is the help's usage line, without its "Usage:" and the program's path
#   @help /FROM/ /TO/    is the help's lines from the first one matching FROM up to the one before the next
#                        line matching TO (an empty TO: to the end), kept as they are
#   @commands            is each command's own help (`PROGRAM COMMAND --help`), for every command that the
#                        help's "Commands:" list names
#   man-page.sh PROGRAM VERSION OUTLINE OUT      writes OUT (troff) and OUT.gz
set -eu
program="$1"
version="$2"
outline="$3"
out="$4"
name="$(basename "$outline" .in)"

# Help text as troff lines in no-fill mode: backslashes and minus signs escaped, a leading dot or quote
# kept from being read as a request.
troff() {
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}
verbatim() {
    printf '.PP\n.nf\n'
    troff
    printf '.fi\n'
}

# The window needs a platform to print its help; no display is needed for that.
# In English whatever the locale of the build: the page is English.
help="$(LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$program" --help 2>/dev/null)"
date="$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y-%m-%d)"
upper="$(printf '%s' "$name" | tr 'a-z' 'A-Z')"

{
    printf '.TH %s 1 "%s" "qrxconf %s" "User Commands"\n' "$(printf '%s' "$upper" | troff)" "$date" "$version"
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
        '['*']')
            title="${line#[}"
            printf '.SH %s\n' "${title%]}"
            ;;
        '@name '*)
            printf '.SH NAME\n%s \\- %s\n' "$(printf '%s' "$name" | troff)" "$(printf '%s' "${line#@name }" | troff)"
            ;;
        '@usage')
            usage="$(printf '%s\n' "$help" | sed -n '1s/^[^:]*: *[^ ]* *//p')"
            printf '.B %s\n%s\n' "$(printf '%s' "$name" | troff)" "$(printf '%s' "$usage" | troff)"
            ;;
        '@help '*)
            from="$(printf '%s' "$line" | sed -n 's|^@help /\(.*\)/ /\(.*\)/$|\1|p')"
            to="$(printf '%s' "$line" | sed -n 's|^@help /\(.*\)/ /\(.*\)/$|\2|p')"
            part="$(printf '%s\n' "$help" |
                awk -v from="$from" -v to="$to" 'on && to != "" && $0 ~ to { exit } $0 ~ from { on = 1 } on { print }')"
            if [ -z "$part" ]; then
                echo "man-page.sh: $outline: the help of $name has no lines for: $line" >&2
                exit 1
            fi
            printf '%s\n' "$part" | verbatim
            ;;
        '@commands')
            commands="$(printf '%s\n' "$help" |
                awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')"
            for command in $commands; do
                text="$(LC_ALL=C.UTF-8 "$program" "$command" --help 2>/dev/null)" || continue
                printf '.SS %s\n' "$(printf '%s' "$command" | troff)"
                printf '%s\n' "$text" | verbatim
            done
            ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <"$outline"
} >"$out.tmp"
mv "$out.tmp" "$out"
gzip -9n -c "$out" >"$out.gz"
