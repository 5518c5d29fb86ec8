const NO_NAME_INITIAL = 'U';

/** The letter on the account button: of the name, else of the e-mail, else "U". */
export function accountInitial(user: { name?: string; email?: string } | null): string {
  const source = user?.name?.trim() || user?.email?.trim() || NO_NAME_INITIAL;
  return (Array.from(source)[0] ?? NO_NAME_INITIAL).toLocaleUpperCase('pt-BR');
}
