import { useEffect, useState } from 'react';
import { fetchAuthConfig } from '../../core/auth/authApi';

/** Whether the server offers sign-up; false until it says so, and when it cannot be asked. */
export function useSignupAllowed(): boolean {
  const [allowed, setAllowed] = useState(false);
  useEffect(() => {
    const request = new AbortController();
    fetchAuthConfig(request.signal).then(
      (config) => setAllowed(config.signup_enabled === true),
      () => undefined,
    );
    return () => request.abort();
  }, []);
  return allowed;
}
