# Bash completion of dovetail and dovetail-target: their options, the forms
# after --output, and files after --batch. Installed once under each name,
# where bash-completion finds it by the command's name.
# SPDX-License-Identifier: MIT

_dovetail() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits "--output=c" into "--output", "=" and "c".
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local options="--male --female --angle --pin --height --output --batch --help --version"
    if [[ ${1##*/} == dovetail-target ]]; then
        options+=" --top --bottom"
    else
        options+=" --measurement"
    fi

    case $prev in
    -o | --output)
        mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
        return
        ;;
    -a | --angle | -p | --pin | -H | --height | -M | --measurement | -t | --top | -b | --bottom)
        return # a number
        ;;
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ " ${COMP_WORDS[*]} " == *" --batch "* ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    fi
}

complete -F _dovetail dovetail dovetail-target
