#!/usr/bin/env bash
# Checks what `cmake --install` puts into a DESTDIR as a Linux desktop sees it: the desktop
# entry, the metainfo, the file type, the icons, the manual pages, the manual and the data the
# installed programs read.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR CHECK   (CHECK "install" makes the tree first)
set -uo pipefail

build=$1 source=$2 check=$3
root=$build/install-test/root            # the DESTDIR
usr=$root/usr
share=$usr/share
id=io.github.lumtrax.Lumtrax
mime_type=application/x-lumtrax-label
mime_icon=application-x-lumtrax-label
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A label file as the programs write it: one page in Arial, 20 points.
write_label() { # FILE CONTENT
    local content=$2 font="0,Arial,20,n,n,n,n"
    {
        printf '\x00\x19THISISFORZUNLABELPROJECT\x00'
        printf '\x00\x01\x00\x00\x01\x05\x00\x01\x00'  # material 0, diameter 5, graphic mode
        printf "\\x00\\x$(printf %02x ${#content})%s" "$content"
        printf "\\x00\\x$(printf %02x ${#font})%s" "$font"
        printf '\x00\x01\x01\x00\x01\x00\x00\x01\x00\x00\x01\x00'  # 1 line, codes 0 0 0
        printf '\x00\x01x\x00\x011'                                # length, repeat count
    } >"$1"
}

check_install() {
    rm -rf "$build/install-test"
    DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; fail "cmake --install failed"; return; }
    local f
    for f in bin/lumtrax bin/lumtrax-cli share/applications/$id.desktop \
        share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
        share/icons/hicolor/scalable/apps/$id.svg \
        share/icons/hicolor/scalable/mimetypes/$mime_icon.svg \
        share/man/man1/lumtrax.1.gz share/man/man1/lumtrax-cli.1.gz \
        share/lumtrax/fonts.conf share/lumtrax/manual/index.html \
        share/lumtrax/materials/taoguan.bmp lib/udev/rules.d/70-lumtrax-usb-printers.rules \
        share/bash-completion/completions/lumtrax-cli; do
        [[ -f $usr/$f ]] || fail "not installed: /usr/$f"
    done
    # The installed completion loads in a plain bash and completes a subcommand.
    local completed
    completed=$(bash --norc --noprofile -c "source '$share/bash-completion/completions/lumtrax-cli' \
        && COMP_WORDS=(lumtrax-cli ch) COMP_CWORD=1 && _lumtrax_cli && echo \"\${COMPREPLY[*]}\"" \
        2>&1)
    [[ $completed == check ]] || fail "the bash completion does not complete 'ch' to check: $completed"
    [[ -x $usr/bin/lumtrax && -x $usr/bin/lumtrax-cli ]] || fail "the programs are not executable"
    # Nothing generated belongs to the tree: the desktop's caches are the system's to build.
    [[ ! -e $share/mime/mime.cache && ! -e $share/applications/mimeinfo.cache ]] \
        || fail "an install into a DESTDIR wrote the desktop's caches"
}

check_desktop_entry() {
    local entry=$share/applications/$id.desktop out
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [[ -z $out ]] || fail "desktop-file-validate warns: $out"
    local exec icon mime
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    mime=$(sed -n 's/^MimeType=//p' "$entry")
    [[ -x $usr/bin/$exec ]] || fail "Exec names '$exec', which is not installed in /usr/bin"
    grep -q '^Exec=lumtrax %f$' "$entry" \
        || fail "Exec does not hand the file over: $(grep ^Exec= "$entry")"
    [[ $icon == "$id" && -f $share/icons/hicolor/48x48/apps/$icon.png ]] \
        || fail "Icon '$icon' has no installed icon"
    [[ $mime == "$mime_type;" ]] || fail "MimeType is '$mime', not the label file type"
    grep -q "type=\"$mime_type\"" "$share/mime/packages/$id.xml" \
        || fail "the MIME package does not define $mime_type"
}

check_metainfo() {
    local metainfo=$share/metainfo/$id.metainfo.xml out version newest
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the metainfo does not launch $id.desktop"
    version=$("$usr/bin/lumtrax-cli" --version | awk '{print $2}')
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [[ $newest == "$version" ]] \
        || fail "the metainfo's newest release is '$newest', the programs $version: add a <release>"
}

check_file_type() {
    local data=$work/xdg
    mkdir -p "$data/home" "$data/dirs/mime"
    cp -r "$share/mime/packages" "$data/dirs/mime/"
    XDG_DATA_HOME="$data/home" XDG_DATA_DIRS="$data/dirs" update-mime-database "$data/dirs/mime" \
        || { fail "update-mime-database failed"; return; }
    printf 'A1\r\nA2\r\n' >"$work/pages.txt"
    "$usr/bin/lumtrax-cli" import "$work/pages.txt" -o "$work/saved.lab" >/dev/null \
        || { fail "lumtrax-cli import failed"; return; }
    cp "$work/saved.lab" "$work/saved"              # as saved, without the extension
    printf 'not a label file\n' >"$work/OTHER.LAB"  # the extension alone, in capitals
    { printf 'THISISFORZUNLABELPROJECT\n'; cat "$work/saved.lab"; } >"$work/shifted"
    mkdir -p "$data/dirs/applications" "$data/config"
    cp "$share/applications/$id.desktop" "$data/dirs/applications/"
    # xdg-mime as on a desktop that has only this installation, whatever this session is.
    xdg_mime() {
        env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
            XDG_DATA_HOME="$data/home" XDG_DATA_DIRS="$data/dirs" \
            XDG_CONFIG_HOME="$data/config" XDG_CONFIG_DIRS="$data/config" xdg-mime "$@" 2>&1
    }
    local file expected got
    while read -r file expected; do
        got=$(xdg_mime query filetype "$work/$file")
        if [[ $expected == "$mime_type" ]]; then
            [[ $got == "$mime_type" ]] || fail "xdg-mime calls '$file' '$got', not $mime_type"
        else
            [[ $got != "$mime_type" ]] || fail "xdg-mime calls '$file' a label file"
        fi
    done <<LIST
saved $mime_type
saved.lab $mime_type
OTHER.LAB $mime_type
shifted other
pages.txt other
LIST
    # A double-click on a label file starts the editor.
    got=$(xdg_mime query default "$mime_type")
    [[ $got == "$id.desktop" ]] || fail "label files open with '$got', not $id.desktop"
}

check_icons() {
    local size file kind name got
    for size in 16 22 24 32 48 64 128 256; do
        for kind in apps/$id mimetypes/$mime_icon; do
            file=$share/icons/hicolor/${size}x${size}/$kind.png
            got=$(identify -format '%wx%h' "$file" 2>&1) || { fail "$file: $got"; continue; }
            [[ $got == "${size}x${size}" ]] || fail "$file is $got"
        done
    done
    for name in apps/$id mimetypes/$mime_icon; do
        rsvg-convert --width 16 "$share/icons/hicolor/scalable/$name.svg" -o "$work/svg.png" \
            || fail "scalable/$name.svg does not render"
    done
}

# Every option and subcommand that --help lists (and, for lumtrax-cli, every subcommand's
# --help) stands in the manual page.
check_man_page() { # PAGE HELP_TEXT
    local page=$usr/share/man/man1/$1 help=$2 page_source=doc/man/${1%.gz}.in warnings text word
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$1: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 MANPAGER=cat man -E UTF-8 -l "$page" 2>/dev/null)
    [[ -n $text ]] || { fail "$1 renders empty"; return; }
    for word in $(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u); do
        grep -qF -- "$word" <<<"$text" \
            || fail "$1 does not describe $word, which --help lists: add it to $page_source"
    done
    for word in $(sed -n '/^Subcommands:/,/^$/s/^  \([a-z]\+\) .*/\1/p' <<<"$help"); do
        grep -qE "^ +$word " <<<"$text" \
            || fail "$1 does not describe the subcommand $word: add it to $page_source"
    done
}

check_man_pages() {
    # The command line's help and every subcommand's own.
    local cli=$usr/bin/lumtrax-cli help subcommand
    help=$("$cli" --help)
    for subcommand in $(sed -n '/^Subcommands:/,/^$/s/^  \([a-z]\+\) .*/\1/p' <<<"$help"); do
        help+=$'\n'$("$cli" "$subcommand" --help) || fail "$subcommand --help failed"
    done
    check_man_page lumtrax-cli.1.gz "$help"
    check_man_page lumtrax.1.gz "$(QT_QPA_PLATFORM=offscreen "$usr/bin/lumtrax" --help 2>/dev/null)"
}

# The installed programs read the installed font table, and a user's own before it. A page in
# Arial is measured through the table: another stand-in draws it to another length.
check_font_table() {
    write_label "$work/wide.lab" "AAAAAAAAAA"
    alias_arial() { # FAMILY
        echo "<fontconfig><alias><family>Arial</family>" \
            "<prefer><family>$1</family></prefer></alias></fontconfig>"
    }
    text_end() { # PROGRAM_DIR CONFIG_HOME
        XDG_CONFIG_HOME=$2 "$1/lumtrax-cli" render "$work/wide.lab" --page 1 -o "$work/wide.png" \
            --info | sed -n 's/.*"textEnd":\([0-9]*\).*/\1/p'
    }
    # A copy of the installation whose installed table can be changed.
    local copy=$work/copy/usr
    mkdir -p "$copy/bin" "$copy/share" "$work/nobody" "$work/user/lumtrax"
    cp "$usr/bin/lumtrax-cli" "$copy/bin/" && cp -r "$share/lumtrax" "$copy/share/"

    local built mono serif
    built=$(text_end "$build" "$work/nobody")
    [[ -n $built ]] || { fail "lumtrax-cli render --info printed no measure"; return; }
    [[ $(text_end "$usr/bin" "$work/nobody") == "$built" ]] \
        || fail "the installed table draws Arial otherwise than the built-in one"
    alias_arial "Liberation Mono" >"$copy/share/lumtrax/fonts.conf"
    mono=$(text_end "$copy/bin" "$work/nobody")
    [[ $mono != "$built" ]] || fail "the installed program did not read the installed fonts.conf"
    alias_arial "Liberation Serif" >"$copy/share/lumtrax/fonts.conf"
    serif=$(text_end "$copy/bin" "$work/nobody")
    [[ $serif != "$mono" ]] || fail "Liberation Serif and Mono draw the page alike: pick others"
    alias_arial "Liberation Mono" >"$work/user/lumtrax/fonts.conf"
    [[ $(text_end "$copy/bin" "$work/user") == "$mono" ]] \
        || fail "the user's fonts.conf did not come before the installed one"
    [[ $(text_end "$build" "$work/user") == "$mono" ]] \
        || fail "the user's fonts.conf did not come before the built-in one"
    echo "<fontconfig><alias>" >"$work/user/lumtrax/fonts.conf"
    [[ $(text_end "$copy/bin" "$work/user") == "$serif" ]] \
        || fail "a malformed user's fonts.conf was not left out"
}

# The installed manual: every link leads to a page and an anchor that exist, every page is
# reached from the first one, and every message it quotes is one the programs show.
check_manual() {
    local manual=$share/lumtrax/manual page target file anchor piece
    [[ -f $manual/index.html ]] || { fail "no manual/index.html"; return; }
    for page in "$manual"/*.html; do
        while read -r target; do
            [[ $target == http:* || $target == https:* || $target == mailto:* ]] && continue
            file=${target%%#*} anchor=
            [[ $target == *"#"* ]] && anchor=${target#*#}
            [[ -z $file ]] && file=$(basename "$page")
            if [[ ! -f $manual/$file ]]; then
                fail "$(basename "$page") links to $target: no such page"
            elif [[ -n $anchor ]] && ! grep -q "id=\"$anchor\"" "$manual/$file"; then
                fail "$(basename "$page") links to $target: no such anchor"
            fi
        done < <(perl -ne 'print "$1\n" while /(?:href|src)="([^"]*)"/g' "$page")
        [[ $(basename "$page") == index.html ]] \
            || grep -q "href=\"$(basename "$page")" "$manual/index.html" \
            || fail "index.html does not lead to $(basename "$page")"
    done
    # A quoted message is split at its placeholders (<var>) and compared piece by piece with
    # the sources, where a line break is written \n.
    while IFS= read -r piece; do
        grep -rqF -- "$piece" "$source/src" \
            || fail "the manual quotes a message no program shows: $piece"
    done < <(perl -ne '
        while (m{<samp class="msg">(.*?)</samp>}g) {
            my $m = $1;
            $m =~ s{<br\s*/?>}{\\n}g;
            for my $p (split m{<var>.*?</var>}, $m) {
                $p =~ s/&lt;/</g; $p =~ s/&gt;/>/g; $p =~ s/&quot;/"/g; $p =~ s/&amp;/&/g;
                print "$p\n" if length $p;
            }
        }' "$manual"/*.html)
}

case $check in
install) check_install ;;
desktop-entry) check_desktop_entry ;;
metainfo) check_metainfo ;;
file-type) check_file_type ;;
icons) check_icons ;;
man-pages) check_man_pages ;;
font-table) check_font_table ;;
manual) check_manual ;;
*) fail "unknown check '$check'" ;;
esac
[[ $failures -eq 0 ]] && echo "$check: ok"
exit $((failures > 0))
