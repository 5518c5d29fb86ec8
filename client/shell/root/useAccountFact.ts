import { useEffect, useState } from 'react';

/**
 * A fact about the signed-in account, fetched whenever the account changes. `account` is null while
 * signed out. The fact reads `unknown` at once on every change, and an answer for an account that
 * is no longer the current one is dropped. `load` settles with the fact and never rejects.
 */
export function useAccountFact<T>(account: string | null, unknown: T, load: () => Promise<T>): T {
  const [fact, setFact] = useState(unknown);
  const [factAccount, setFactAccount] = useState(account);
  if (factAccount !== account) {
    setFactAccount(account);
    setFact(unknown);
  }
  useEffect(() => {
    if (account === null) return;
    let current = true;
    void load().then((value) => {
      if (current) setFact(value);
    });
    return () => {
      current = false;
    };
    // `load` is a fixed operation: only a change of account runs it again.
  }, [account]);
  return fact;
}
