import { useEffect, useRef, useState } from 'react';
import { reportNativeError } from '../../core/bridge/nativeError';
import { apiBaseUrl } from '../../core/config/api';
import { BUILD_PLATFORM } from '../../core/config/platform';
import { hashOf, Route } from '../../core/routes';
import { checkApiConnection } from './connectionCheck';

const UNREACHABLE_MESSAGE = 'Não foi possível acessar a API nesta origem. Verifique conexão e CORS.';

interface Outcome {
  reachable: boolean;
  text: string;
}

/** A technical page that tells whether this window can reach the API server. */
export function ConnectionCheckPage() {
  const [checking, setChecking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const check = async () => {
    setChecking(true);
    setOutcome(null);
    let next: Outcome;
    try {
      next = { reachable: true, text: await checkApiConnection() };
    } catch (error) {
      reportNativeError(error);
      next = { reachable: false, text: UNREACHABLE_MESSAGE };
    }
    if (!mounted.current) return;
    setOutcome(next);
    setChecking(false);
  };

  return (
    <main className="center-screen">
      <section className="n-card check-card" aria-labelledby="check-title">
        <h1 id="check-title">Prova técnica do tevra</h1>
        <div className="check-facts">
          <p>App: {BUILD_PLATFORM}</p>
          <p>Origem: {window.location.origin}</p>
          <p>API: {apiBaseUrl()}</p>
          <p className="muted">Esta verificação consulta somente a configuração pública do servidor.</p>
        </div>
        <button type="button" className="n-btn n-btn-primary" disabled={checking} onClick={() => void check()}>
          {checking ? 'Verificando...' : 'Verificar conexão'}
        </button>
        {outcome &&
          (outcome.reachable ? (
            <p className="check-ok" role="status">
              {outcome.text}
            </p>
          ) : (
            <p className="form-error" role="alert">
              {outcome.text}
            </p>
          ))}
        <a className="check-back" href={hashOf(Route.home)}>
          Voltar para o app
        </a>
      </section>
    </main>
  );
}
