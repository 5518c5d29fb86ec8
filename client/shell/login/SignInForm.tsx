import { useEffect, useRef, useState } from 'react';
import type { FormEvent } from 'react';
import { useAuth } from '../../core/auth/AuthContext';
import { LOGIN_FAILED_MESSAGE } from '../../core/auth/authApi';
import { useSignupAllowed } from './useSignupAllowed';

type Mode = 'login' | 'signup';

/** Signs the user in, or creates an account when the server allows it. */
export function SignInForm() {
  const { login, signup } = useAuth();
  const signupAllowed = useSignupAllowed();
  const [mode, setMode] = useState<Mode>('login');
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const firstField = useRef<HTMLInputElement>(null);
  const signingUp = mode === 'signup' && signupAllowed;

  useEffect(() => {
    const frame = window.requestAnimationFrame(() => firstField.current?.focus());
    return () => window.cancelAnimationFrame(frame);
  }, [signingUp]);

  const switchTo = (next: Mode) => {
    setMode(next);
    setError('');
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setError('');
    if (email.trim() === '' || password === '') {
      setError('Informe email e senha.');
      return;
    }
    if (signingUp && name.trim() === '') {
      setError('Informe seu nome.');
      return;
    }
    setBusy(true);
    try {
      if (signingUp) await signup(name.trim(), email.trim(), password);
      else await login(email.trim(), password);
      setPassword('');
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : LOGIN_FAILED_MESSAGE);
    } finally {
      setBusy(false);
    }
  };

  return (
    <main className="center-screen">
      <form className="n-card gate-card" onSubmit={submit} noValidate aria-labelledby="gate-title">
        <p className="brand">tevra</p>
        <p className="n-kicker">{signingUp ? 'Primeiro acesso' : 'Fora do tesseract'}</p>
        <h1 id="gate-title">{signingUp ? 'Crie sua entrada' : 'Entre no tesseract'}</h1>
        <p className="lede">
          A partir do Núcleo, percorra os módulos de Estudo e Projetos. Seu quadro reúne as tarefas e o
          assistente acompanha você em cada corredor.
        </p>
        {signupAllowed && (
          <div className="tabs" role="tablist" aria-label="Entrar ou criar conta">
            <button type="button" role="tab" aria-selected={!signingUp} onClick={() => switchTo('login')}>
              Entrar
            </button>
            <button type="button" role="tab" aria-selected={signingUp} onClick={() => switchTo('signup')}>
              Criar conta
            </button>
          </div>
        )}
        {signingUp && (
          <label className="field">
            <span>Nome</span>
            <input
              ref={firstField}
              className="n-input"
              value={name}
              onChange={(e) => setName(e.target.value)}
              placeholder="Como quer ser chamado"
              autoComplete="name"
            />
          </label>
        )}
        <label className="field">
          <span>Email</span>
          <input
            ref={signingUp ? undefined : firstField}
            className="n-input"
            type="email"
            value={email}
            onChange={(e) => setEmail(e.target.value)}
            placeholder="voce@exemplo.com"
            autoComplete="email"
            autoCapitalize="none"
            spellCheck={false}
          />
        </label>
        <label className="field">
          <span>Senha</span>
          <input
            className="n-input"
            type="password"
            value={password}
            onChange={(e) => setPassword(e.target.value)}
            autoComplete={signingUp ? 'new-password' : 'current-password'}
          />
        </label>
        {error && (
          <p className="form-error" role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="n-btn n-btn-primary" disabled={busy}>
          {busy ? 'Abrindo…' : signingUp ? 'Criar conta e entrar' : 'Entrar'}
        </button>
      </form>
    </main>
  );
}
