import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthContext } from '../../core/auth/AuthContext';
import type { Auth } from '../../core/auth/AuthContext';
import { SignInForm } from './SignInForm';

let auth: Auth;

function renderForm() {
  render(
    <AuthContext.Provider value={auth}>
      <SignInForm />
    </AuthContext.Provider>,
  );
}

function fill(label: string, value: string) {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

const submit = () => act(async () => fireEvent.click(screen.getByRole('button', { name: /Entrar|Criar conta e entrar|Abrindo/ })));

function serverConfig(answer: () => Promise<Response>) {
  vi.stubGlobal('fetch', vi.fn().mockImplementation(answer));
}

const configAnswer = (body: unknown, status = 200) => () =>
  Promise.resolve(new Response(JSON.stringify(body), { status }));

beforeEach(() => {
  auth = {
    token: null,
    user: null,
    isAuthenticated: false,
    isNewSignup: false,
    login: vi.fn(),
    signup: vi.fn(),
    logout: vi.fn(),
    ackNewSignup: vi.fn(),
  };
  serverConfig(configAnswer({ signup_enabled: false }));
});

afterEach(cleanup);

describe('SignInForm', () => {
  it.each([
    { server: 'says sign-up is enabled', answer: configAnswer({ signup_enabled: true }), offered: true },
    { server: 'says it as text', answer: configAnswer({ signup_enabled: 'true' }), offered: false },
    { server: 'says it is disabled', answer: configAnswer({ signup_enabled: false }), offered: false },
    { server: 'answers 500 with sign-up on', answer: configAnswer({ signup_enabled: true }, 500), offered: false },
    { server: 'cannot be reached', answer: () => Promise.reject(new TypeError('Failed to fetch')), offered: false },
  ])('when the server $server, offers sign-up: $offered', async ({ answer, offered }) => {
    serverConfig(answer);
    renderForm();
    await act(async () => undefined);
    expect(screen.queryByRole('tab', { name: 'Criar conta' }) !== null).toBe(offered);
  });

  it('asks for e-mail and password before sending anything, an e-mail of spaces counting as none', async () => {
    renderForm();
    fill('Email', '   ');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe('Informe email e senha.');
    expect(auth.login).not.toHaveBeenCalled();
  });

  it('signs in with the trimmed e-mail and the password as typed, and shows a failure', async () => {
    vi.mocked(auth.login).mockRejectedValue(new Error('Email ou senha incorretos'));
    renderForm();
    fill('Email', ' ana@example.com ');
    fill('Senha', ' segredo ');
    await submit();
    expect(auth.login).toHaveBeenCalledWith('ana@example.com', ' segredo ');
    expect(screen.getByRole('alert').textContent).toBe('Email ou senha incorretos');
    expect((screen.getByLabelText('Senha') as HTMLInputElement).value).toBe(' segredo ');
  });

  it('ignores a second submit while the first one runs', async () => {
    let finish!: () => void;
    vi.mocked(auth.login).mockReturnValue(new Promise((resolve) => (finish = () => resolve({} as never))));
    renderForm();
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('button', { name: 'Abrindo…' })).toHaveProperty('disabled', true);
    fireEvent.submit(screen.getByRole('button', { name: 'Abrindo…' }).closest('form')!);
    expect(auth.login).toHaveBeenCalledTimes(1);
    await act(async () => finish());
  });

  it('creates an account with the trimmed name, and asks for the name first', async () => {
    serverConfig(configAnswer({ signup_enabled: true }));
    renderForm();
    const signupTab = await screen.findByRole('tab', { name: 'Criar conta' });
    await act(async () => fireEvent.click(signupTab));
    expect(screen.getByRole('heading').textContent).toBe('Crie sua entrada');
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe('Informe seu nome.');
    fill('Nome', '  Ana ');
    await submit();
    expect(auth.signup).toHaveBeenCalledWith('Ana', 'ana@example.com', 'segredo');
  });
});
