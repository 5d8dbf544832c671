#!/usr/bin/env bash
# Completes command lines with the bash completion the package installs ($1) and checks what it offers; the program
# ($2) is found on the PATH, as the installed one is, and lists the simulated altimeter's port.
set -u
source /usr/share/bash-completion/bash_completion
source "$1"
PATH="$(dirname "$2"):$PATH"

failures=0
# complete WORDS... : what the completion offers for the last word, one line, sorted.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _corvane_classic
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
    local wanted=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$wanted" ]; then
        echo "completing '$*': expected '$wanted', got '$got'" >&2
        failures=$((failures + 1))
    fi
}

expect "write " corvane-classic wr
expect "list read test write " corvane-classic ""
expect "--dry-run " corvane-classic write season.json --dr
expect "--timeout --tone " corvane-classic test --duration 1500 --t
expect "--output " corvane-classic --serial-library /tmp read --ou
expect "" corvane-classic read --y
expect "0 1 2 3 4 5 6 7 " corvane-classic test --tone ""
expect "--dry-run --help --json --port --quiet --serial-library --timeout --verbose --version --yes " corvane-classic write --
expect "/dev/ttyUSB0 " corvane-classic read --port ""
expect "/dev/ttyUSB0 " corvane-classic read --port=
expect "/dev/ttyUSB0 " corvane-classic --port /dev/tty
expect "--timeout " corvane-classic list --ti
expect "0 1 2 3 4 5 6 7 " corvane-classic test --tone=
expect "--duration " corvane-classic test --timeout 5 --du
exit $((failures > 0))
