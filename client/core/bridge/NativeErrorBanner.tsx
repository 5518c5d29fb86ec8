import { useEffect, useState } from 'react';
import { NATIVE_ERROR_EVENT } from '../events';

/** Shows the latest failure of a host call, until the user closes it or a newer one replaces it. */
export function NativeErrorBanner() {
  const [message, setMessage] = useState<string | null>(null);

  useEffect(() => {
    const onNativeError = (event: Event) => setMessage(String((event as CustomEvent<unknown>).detail));
    window.addEventListener(NATIVE_ERROR_EVENT, onNativeError);
    return () => window.removeEventListener(NATIVE_ERROR_EVENT, onNativeError);
  }, []);

  if (message === null) return null;
  return (
    <div className="native-error n-card" role="alert">
      <p>{message}</p>
      <button type="button" className="n-btn" onClick={() => setMessage(null)}>
        Fechar
      </button>
    </div>
  );
}
