# Bash completion of dovetail and dovetail-target: their options, the forms
# after --output, and files after --batch and after a redirection. Installed
# once under each name, where bash-completion finds it by the command's name;
# it uses bash-completion's own helpers.
# SPDX-License-Identifier: MIT

_dovetail() {
    # shellcheck disable=SC2034 # cword is set by _init_completion, unused here
    local cur prev words cword split=false
    # -s: "--output=c" and "--batch=pa" are completed as "--output c" and
    # "--batch pa". A redirection's file is completed here already.
    _init_completion -s || return

    local options="--male --female --angle --pin --height --output --batch --help --version
        --unit --pin-series --pin-class --pin-tolerance --measurement-tolerance
        --height-tolerance --angle-tolerance"
    if [[ ${1##*/} == dovetail-target ]]; then
        options+=" --top --bottom --width-plus --width-minus"
    else
        options+=" --measurement --pin2 --measurement2"
    fi

    case $prev in
    -o | --output)
        mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
        return
        ;;
    --unit)
        mapfile -t COMPREPLY < <(compgen -W "in mm" -- "$cur")
        return
        ;;
    --pin-series)
        mapfile -t COMPREPLY < <(compgen -W "gauge fractional none" -- "$cur")
        return
        ;;
    --pin-class)
        mapfile -t COMPREPLY < <(compgen -W "XX X Y Z ZZ" -- "$cur")
        return
        ;;
    -a | --angle | -p | --pin | -H | --height | -M | --measurement | -t | --top | -b | --bottom | \
        --pin2 | --measurement2 | --*-tolerance | --width-plus | --width-minus)
        return # a number
        ;;
    esac
    # Any other option takes no value after "=".
    if [[ $split == true && $prev != --batch ]]; then
        return
    fi

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ $prev == --batch || " ${words[*]} " == *" --batch "* ]]; then
        _filedir
    fi
}

complete -F _dovetail dovetail dovetail-target
