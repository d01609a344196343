# bash completion for planner: after "from" and "to" it offers the place names
# of the data in use (zolkdata names), a name of several words word by word.

# The data directory, by the planner's own rule.
_zolk_data_dir() {
  if [[ -n ${ZOLK_DATA-} ]]; then
    printf '%s\n' "$ZOLK_DATA"
  elif [[ -f ralph.drv || -f tdir.cfg ]]; then
    printf '.\n'
  else
    local program
    program=$(command -v planner) || return 1
    program=$(readlink -f -- "$program") || return 1
    printf '%s\n' "${program%/bin/*}/share/zolk"
  fi
}

_zolk_planner() {
  local cur=${COMP_WORDS[COMP_CWORD]} side="" typed="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      from | to) side=${COMP_WORDS[i]}; typed="" ;;
      *) typed+="${typed:+ }${COMP_WORDS[i]}" ;;
    esac
  done
  COMPREPLY=()
  if [[ -z $side ]]; then
    local first="from mono MONO /m --json --help --version"
    # --json stands first, and the trip follows it.
    [[ $COMP_CWORD -eq 2 && ${COMP_WORDS[1]} == --json ]] && first="from"
    mapfile -t COMPREPLY < <(compgen -W "$first" -- "$cur")
    return
  fi
  local tool dir prefix name rest
  tool=$(command -v zolkdata) || tool=$(dirname -- "$(command -v planner)")/zolkdata
  dir=$(_zolk_data_dir) || return
  prefix="${typed:+$typed }$cur"
  prefix=${prefix,,}
  while IFS= read -r name; do
    [[ $name == "$prefix"* ]] || continue
    rest=${name#"${typed:+$typed }"}
    COMPREPLY+=("${rest// /\\ }")
  done < <("$tool" names "$dir" 2>/dev/null)
  if [[ $side == from && -n $typed && to == "$cur"* ]]; then COMPREPLY+=(to); fi
}

complete -F _zolk_planner planner
